/*
 * Runs one widget's timeline: reloadNow asks the provider for a timeline, and showCurrent picks
 * the entry to show and arms the wall-clock deadline for the next change. requestReload reaches
 * reloadNow through the coalescing single-shot timer, and deadlineFired either moves on within the
 * same timeline or rebuilds it once reloadAfter has come. m_armedFor keeps the instant the
 * deadline was set for, so a firing can be read against it.
 */
#include "WidgetTimelineRunner.h"

#include "platform/core/Logging.h"

using namespace std::chrono_literals;

namespace Nerlo {

WidgetTimelineRunner::WidgetTimelineRunner(WidgetSource& source, const Clock& clock, std::unique_ptr<Deadline> deadline,
                                           TimerFactory& timers, QTimeZone zone, QObject* parent)
    : QObject(parent), m_source(source), m_clock(clock), m_deadline(std::move(deadline)),
      m_coalesce(timers.makeTimer(Timer::Mode::singleShot, Timer::Precision::coarse)),
      m_provider(source, std::move(zone)) {
    connect(m_deadline.get(), &Deadline::fired, this, &WidgetTimelineRunner::deadlineFired);
    connect(m_coalesce.get(), &Timer::timeout, this, &WidgetTimelineRunner::reloadNow);
}

WidgetTimelineRunner::~WidgetTimelineRunner() = default;

void WidgetTimelineRunner::requestReload() {
    // A burst of folder events for one atomic write, and the signal that follows it, make one reload.
    if (!m_coalesce->isActive())
        m_coalesce->start(100ms);
}

void WidgetTimelineRunner::reloadNow() {
    // A reload already queued by requestReload would only build the same timeline again a moment
    // later.
    m_coalesce->stop();
    ++m_reloads;
    const QDateTime now = m_clock.now();
    m_timeline = m_provider.timeline(now);
    showCurrent(now);
}

void WidgetTimelineRunner::quickAdd(const QString& presetId) {
    m_source.quickAdd(presetId, [this] { reloadNow(); });
}

void WidgetTimelineRunner::showCurrent(const QDateTime& now) {
    const QList<NerloWidgetEntry>& entries = m_timeline.entries;
    qsizetype index = 0;
    // Takes the last entry not after now; with entries at 10:00, 11:00 and 12:00 and now 11:30,
    // index ends at 1. If every entry is later, index stays 0 and the first one shows.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries[i].date <= now)
            index = i;
    }
    // Comparing with the shown entry keeps a deadline that lands inside the same hour from
    // emitting it again.
    if (!entries.isEmpty() && !(entries[index] == m_current)) {
        m_current = entries[index];
        static const char* const kinds[] = {"ready", "waitingForApp", "dayEnded"};
        qCDebug(Logger::widget, "Showing the %s entry of %s, total %s ml", kinds[int(m_current.state.kind)],
                qUtf8Printable(m_current.date.toString(Qt::ISODate)),
                m_current.state.reading ? qUtf8Printable(QString::number(m_current.state.reading->totalMl)) : "-");
        Q_EMIT entryChanged(m_current);
    }

    // The next entry's instant comes first; after the last entry, the timeline's reloadAfter. The
    // waiting and day-ended timelines carry none, so the deadline is cancelled and only a reload
    // request moves the widget on.
    if (index + 1 < entries.size())
        m_armedFor = entries[index + 1].date;
    else
        m_armedFor = m_timeline.reloadAfter;
    if (m_armedFor)
        m_deadline->setDeadline(*m_armedFor);
    else
        m_deadline->cancel();
}

void WidgetTimelineRunner::deadlineFired() {
    // The deadline fires at its instant or later (after a suspend); never treat it as earlier.
    QDateTime now = m_clock.now();
    if (m_armedFor && *m_armedFor > now)
        now = *m_armedFor;
    // Before reloadAfter the timeline stays as built and only the shown entry advances.
    if (m_timeline.reloadAfter && now >= *m_timeline.reloadAfter) {
        ++m_reloads;
        m_timeline = m_provider.timeline(now);
    }
    showCurrent(now);
}

} // namespace Nerlo

#include "moc_WidgetTimelineRunner.cpp"
