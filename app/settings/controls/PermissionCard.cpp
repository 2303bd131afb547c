/*
 * Builds a permission card: a header with an 18 px symbol, the title and a trailing cluster of
 * spinner, status chip and two action buttons, with a wrapping description under it. All visible
 * state comes from two fields, m_status and m_requesting, and refresh() recomputes the symbol and
 * which trailing widgets show from them, so the constructor calls it once and both setters call it
 * after every change. The buttons' clicks are only forwarded as the card's own signals; the card
 * never changes its status in response, so the owner must call setStatus or setRequesting.
 */
#include "PermissionCard.h"

#include "SettingsLabel.h"
#include "SettingsSpinner.h"
#include "SymbolView.h"
#include "app/interface/widgets/Icons.h"
#include "app/interface/widgets/Motion.h"
#include "app/interface/widgets/Painting.h"
#include "app/interface/widgets/WidgetTransition.h"
#include "platform/core/LocalizedBundle.h"
#include "platform/core/PhraseBreaks.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace Nerlo {

// The card's own two button looks: filled `Accent` (Allow) and outlined (Open System Settings).
class PermissionActionButton : public QAbstractButton {
public:
    // Chooses the colours in paintEvent: filled paints an accent fill with no visible edge,
    // outline paints a transparent fill inside an `Outline` edge.
    enum class Prominence { filled, outline };

    PermissionActionButton(Prominence prominence, const QString& titleKey, QWidget* parent)
        : QAbstractButton(parent), m_prominence(prominence), m_titleKey(titleKey) {
        // Tab focus only, so clicking the button does not move keyboard focus onto it.
        setFocusPolicy(Qt::TabFocus);
        Painting::usePointingHand(this);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setText(localizedString(titleKey));
        setAccessibleName(text());
    }

    // The width is the label font's advance of the text plus 24 for the 12 px inset on each side
    // used in paintEvent, plus 1; the height is fixed at 28. For example, a text 40 px wide gives
    // 65 by 28, which the fixed size policy keeps exactly.
    QSize sizeHint() const override {
        return {QFontMetrics(NerloFont::label.font()).horizontalAdvance(text()) + 24 + 1, 28};
    }
    // Equal to the hint so a crowded header cannot squeeze the text below its full width.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // The new text has a new width, and sizeHint depends on it, so updateGeometry makes layouts
    // ask for the size again.
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::LanguageChange) {
            setText(localizedString(m_titleKey));
            setAccessibleName(text());
            updateGeometry();
        }
        QAbstractButton::changeEvent(event);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A pressed button is shown by drawing everything after this at 85 % opacity.
        if (isDown())
            painter.setOpacity(0.85);
        const QRectF area(rect());
        const bool filled = m_prominence == Prominence::filled;
        QColor fill = Qt::transparent;
        // A disabled filled button, as Allow is while a request runs, gets an 8 % tint of
        // `TextPrimary` instead of the accent.
        if (filled)
            fill = isEnabled() ? Theme::color(ColorToken::Accent) : Theme::color(ColorToken::TextPrimary, 0.08);
        Painting::fillAndStrokeInside(painter, area, 10, fill,
                                      filled ? QColor(Qt::transparent) : Theme::color(ColorToken::Outline), 1);
        ColorToken textColour = ColorToken::TextPrimary;
        if (filled)
            textColour = isEnabled() ? ColorToken::TextInverse : ColorToken::TextSecondary;
        painter.setPen(Theme::color(textColour));
        painter.setFont(NerloFont::label.font());
        // The 12 px inset on each side matches the 24 added in sizeHint.
        painter.drawText(area.adjusted(12, 0, -12, 0), Qt::AlignCenter | Qt::TextSingleLine, text());
        if (Painting::showsFocusRing(this)) {
            // Only an enabled filled button sits on the accent, so only it gets the ring variant
            // meant for a fill.
            if (filled && isEnabled())
                Painting::paintFocusRingOnFill(painter, area, 10);
            else
                Painting::paintFocusRing(painter, area, 10);
        }
    }

private:
    Prominence m_prominence;
    QString m_titleKey;
};

namespace {

// The status chip: the text in the status colour on a capsule of that colour at 12 %, edged at 40 %.
class StatusChip : public SettingsLabel {
public:
    // Starts empty in `Success`; display() gives it its text and colour once a status needs the
    // chip.
    explicit StatusChip(QWidget* parent) : SettingsLabel(QString(), NerloFont::label, ColorToken::Success, parent) {
        setFixedHeight(28);
        setContentsMargins(8, 0, 8, 0);
        setAlignment(Qt::AlignCenter);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    // The colour is stored for the capsule in paintEvent, and setKey both looks up the text and
    // keeps the key so a language change looks it up again.
    void display(const QString& key, ColorToken colour) {
        m_colour = colour;
        setColorToken(colour);
        setKey(key);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            // Inset by half a pixel so the 1 px pen lies within the widget; a radius of half the
            // height makes the ends round, e.g. 13.5 for the 27 px high inner rectangle.
            const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
            painter.setPen(QPen(Theme::color(m_colour, 0.4), 1));
            painter.setBrush(Theme::color(m_colour, 0.12));
            painter.drawPath(Painting::roundedRect(area, area.height() / 2));
        }
        SettingsLabel::paintEvent(event);
    }

private:
    ColorToken m_colour = ColorToken::Success;
};

} // namespace

PermissionCard::PermissionCard(const QString& iconName, const QString& titleKey, const QString& descriptionKey,
                               const QString& identifierPrefix, QWidget* parent)
    : QWidget(parent), m_iconName(iconName), m_prefix(identifierPrefix) {
    setObjectName(identifierPrefix + QStringLiteral(".card"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(4);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    auto* icon = new SymbolView(18, this);
    m_icon = icon;
    header->addWidget(icon);
    m_title = new SettingsLabel(titleKey, NerloFont::bodyStrong, ColorToken::TextPrimary, this);
    header->addWidget(m_title);
    header->addStretch(1);
    // With the header spacing set to 12 above, this adds 12 minus 12, that is no extra space.
    header->addSpacing(12 - header->spacing());

    auto* trailing = new QHBoxLayout;
    trailing->setSpacing(4);
    m_spinner = new SettingsSpinner(this);
    trailing->addWidget(m_spinner);
    m_chip = new StatusChip(this);
    // Every object name is the owner's prefix plus a fixed suffix, so a prefix `p` gives `p.card`,
    // `p.status.chip`, `p.action.allow` and `p.action.openSettings`.
    m_chip->setObjectName(identifierPrefix + QStringLiteral(".status.chip"));
    trailing->addWidget(m_chip);
    m_allow = new PermissionActionButton(PermissionActionButton::Prominence::filled,
                                         QStringLiteral("settings.permissions.action.allow"), this);
    m_allow->setObjectName(identifierPrefix + QStringLiteral(".action.allow"));
    trailing->addWidget(m_allow);
    m_openSettings =
        new PermissionActionButton(PermissionActionButton::Prominence::outline,
                                   QStringLiteral("settings.permissions.action.open_system_settings"), this);
    m_openSettings->setObjectName(identifierPrefix + QStringLiteral(".action.openSettings"));
    trailing->addWidget(m_openSettings);
    header->addLayout(trailing);
    column->addLayout(header);

    m_description = new SettingsLabel(descriptionKey, NerloFont::caption, ColorToken::TextSecondary, this);
    // The 30 px left margin set below is the 18 px symbol plus the header's 12 px spacing.
    m_description->setWrapping();
    // Under the title rather than the symbol.
    m_description->setContentsMargins(30, 0, 0, 0);
    column->addWidget(m_description);

    // The card is named by its title text with the phrase marks removed.
    setAccessibleName(withoutPhraseMarks(m_title->text()));
    connect(m_allow, &QAbstractButton::clicked, this, &PermissionCard::allowClicked);
    connect(m_openSettings, &QAbstractButton::clicked, this, &PermissionCard::openSettingsClicked);
    // Applies the initial state, notRequested and not requesting: Allow shown and enabled, the
    // spinner, chip and Open System Settings hidden.
    refresh();
}

void PermissionCard::setStatus(PermissionStatus status) {
    // The fade starts before anything changes, and only when the status differs; setting the same
    // status again just refreshes without a fade.
    if (status != m_status)
        WidgetTransition::fade(std::chrono::milliseconds(150), Motion::easeInOut()).leave(*this, this);
    m_status = status;
    refresh();
}

void PermissionCard::setRequesting(bool requesting) {
    // No fade here; showing the spinner and disabling Allow happen at once.
    m_requesting = requesting;
    refresh();
}

QString PermissionCard::iconShown() const {
    // m_icon is only ever assigned the SymbolView made in the constructor, so the cast holds.
    return static_cast<SymbolView*>(m_icon)->symbol();
}

QWidget* PermissionCard::allowButton() const {
    return m_allow;
}

QWidget* PermissionCard::openSettingsButton() const {
    return m_openSettings;
}

QWidget* PermissionCard::statusChip() const {
    return m_chip;
}

QWidget* PermissionCard::spinner() const {
    return m_spinner;
}

// Traced: notRequested while requesting shows the spinner and a disabled Allow; denied shows the
// chip as "denied" in `Danger` with Open System Settings; granted swaps the symbol for a seal in
// `Success` and shows the "granted" chip.
void PermissionCard::refresh() {
    const bool granted = m_status == PermissionStatus::granted;
    static_cast<SymbolView*>(m_icon)->setSymbol(granted ? QStringLiteral("checkmark.seal.fill") : m_iconName,
                                                granted ? ColorToken::Success : ColorToken::Accent);
    const bool notRequested = m_status == PermissionStatus::notRequested;
    m_spinner->setVisible(notRequested && m_requesting);
    m_allow->setVisible(notRequested);
    // A disabled button emits no clicks, so allowClicked cannot fire again while a request runs.
    m_allow->setEnabled(!m_requesting);
    m_openSettings->setVisible(m_status == PermissionStatus::denied);
    // For a status other than notRequested, granted or denied, the chip stays visible with
    // whatever it last displayed.
    m_chip->setVisible(!notRequested);
    auto* chip = static_cast<StatusChip*>(m_chip);
    if (granted)
        chip->display(QStringLiteral("settings.permissions.status.granted"), ColorToken::Success);
    else if (m_status == PermissionStatus::denied)
        chip->display(QStringLiteral("settings.permissions.status.denied"), ColorToken::Danger);
    // The chip's text, not its colour alone, tells the state.
    chip->setAccessibleName(chip->text());
}

// The card's panel: `Surface` with a 1 px `Outline` edge and 10 px corners; its child widgets
// paint over it.
void PermissionCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Painting::fillAndStrokeInside(painter, QRectF(rect()), 10, Theme::color(ColorToken::Surface),
                                  Theme::color(ColorToken::Outline), 1);
}

} // namespace Nerlo

#include "moc_PermissionCard.cpp"
