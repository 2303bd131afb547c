#include "PopoverFontWarmUp.h"

#include "app/interface/widgets/PopoverStyle.h"
#include "platform/core/LocalizedBundle.h"
#include "platform/core/Logging.h"

#include <QFontMetricsF>
#include <array>

namespace Nerlo {

namespace {

using PopoverStyle::Font;

constexpr std::array tokens{Font::body,         Font::bodyStrong, Font::caption,    Font::micro,
                            Font::sectionTitle, Font::hero,       Font::heroCompact};

// Figures, units and a few of the today page's own words in the language in force: a language written in
// another script takes its fallback face here, as the page would.
QString sampleText() {
    return QStringLiteral("0123456789 ,.:% ml L oz ") + localizedString(QStringLiteral("popover.timeline.title")) +
           localizedString(QStringLiteral("popover.quickadd.label")) +
           localizedString(QStringLiteral("popover.quickadd.custom"));
}

} // namespace

PopoverFontWarmUp::PopoverFontWarmUp(TimerFactory& timers, QObject* parent)
    : QObject(parent), m_turn(timers.makeTimer(Timer::Mode::singleShot, Timer::Precision::coarse)) {
    connect(m_turn.get(), &Timer::timeout, this, &PopoverFontWarmUp::readyNext);
}

PopoverFontWarmUp::~PopoverFontWarmUp() = default;

void PopoverFontWarmUp::start(std::chrono::milliseconds delay) {
    if (m_started)
        return;
    m_started = true;
    m_turn->start(delay);
}

void PopoverFontWarmUp::stop() {
    m_started = true;
    m_turn->stop();
}

bool PopoverFontWarmUp::isFinished() const {
    return m_next >= int(tokens.size());
}

void PopoverFontWarmUp::readyNext() {
    if (isFinished())
        return;
    // The first token also fills the font database, the largest single step.
    const QFontMetricsF metrics(PopoverStyle::font(tokens[m_next++]));
    metrics.horizontalAdvance(sampleText());
    if (!isFinished()) {
        m_turn->start(std::chrono::milliseconds(0));
        return;
    }
    qCDebug(Logger::popover, "The popover's fonts are ready");
    Q_EMIT finished();
}

} // namespace Nerlo

#include "moc_PopoverFontWarmUp.cpp"
