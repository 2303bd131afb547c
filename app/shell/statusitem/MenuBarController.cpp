#include "MenuBarController.h"

#include "app/interface/formatting/Formatting.h"
#include "app/interface/widgets/Motion.h"
#include "app/records/store/SettingsStore.h"
#include "app/services/hydration/DryingAnimator.h"
#include "app/services/hydration/HydrationViewModel.h"
#include "platform/core/Logging.h"
#include "platform/core/MonotonicClock.h"
#include "platform/tray/StatusItem.h"

#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QScreen>
#include <cmath>

namespace Nerlo {

namespace {

qreal screenPixelRatio() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

} // namespace

MenuBarController::MenuBarController(HydrationViewModel& hydration, PopoverHeightSource& popoverModel,
                                     SettingsStore& settings, DryingAnimator& dryingAnimator, StatusItem& statusItem,
                                     MenuBarPopover& popover, const MonotonicClock& clock,
                                     PopoverAppearance systemAppearance, QObject* parent)
    : QObject(parent), m_hydration(hydration), m_popoverModel(popoverModel), m_settings(settings),
      m_dryingAnimator(dryingAnimator), m_statusItem(statusItem), m_popover(popover), m_clock(clock),
      m_systemAppearance(systemAppearance) {
    applyTheme(m_settings.themePreference());
    m_lastAppliedThemePreference = m_settings.themePreference();

    connect(&m_statusItem, &StatusItem::activated, this, &MenuBarController::handleStatusItemClick);
    // Where the former item was, or where it was clicked, says nothing of where the new one is: an XEmbed icon
    // that gave way to our own item before it was docked stood at the screen's left edge.
    connect(&m_statusItem, &StatusItem::buttonAppeared, this, [this] {
        m_lastPointer.reset();
        m_lastAnchor.reset();
    });
    connect(&m_popover, &MenuBarPopover::willShow, this, [this] {
        if (m_reviewPrompt)
            m_reviewPrompt->popoverWillShow();
    });
    connect(&m_popover, &MenuBarPopover::didClose, this, &MenuBarController::popoverDidClose);
    connect(&m_popover, &MenuBarPopover::closingPressReleased, this, [this] {
        if (m_pressClose && !m_pressClose->releasedAt)
            m_pressClose->releasedAt = m_clock.now();
    });
    connect(&m_popover, &MenuBarPopover::pressedAfterClose, this, [this] {
        if (m_pressClose)
            qCDebug(Logger::menuBar, "A press came after the one that closed the popover");
        m_pressClose.reset();
    });

    for (auto signal : {&HydrationViewModel::todayTotalMlChanged, &HydrationViewModel::currentGoalMlChanged,
                        &HydrationViewModel::unitSystemChanged})
        connect(&m_hydration, signal, this, &MenuBarController::refreshStatusItem);
    connect(&m_dryingAnimator, &DryingAnimator::dryingActiveChanged, this, &MenuBarController::refreshStatusItem);
    // Sent after the write, so both read the new values.
    connect(&m_settings, &SettingsStore::changed, this, [this] {
        refreshStatusItem();
        applyThemeIfChanged();
    });
    connect(&m_popoverModel, &PopoverHeightSource::changed, this, [this] {
        if (m_popover.isShown() && std::abs(m_popover.contentHeight() - m_popoverModel.preferredHeight()) > 0.5)
            animatePopoverResize();
    });
    refreshStatusItem();
}

MenuBarController::~MenuBarController() = default;

QEasingCurve MenuBarController::resizeCurve() {
    return Motion::easeOut();
}

void MenuBarController::refreshStatusItem() {
    m_contentView.fillRatio = m_hydration.progress();
    m_contentView.dryingActive = m_dryingAnimator.dryingActive();
    const qreal ratio = screenPixelRatio();
    // Nothing is painted here: a tray paints the sizes it shows when it shows them (none while there is no
    // tray). Under StatusNotifierItem every new picture crosses the bus, so the item gets one only when what
    // a tray has painted so far would look different; until a tray has painted anything, the picture it
    // holds simply paints the new look.
    if (!m_pictureLook || !m_pictureLook->drawsSameAs(m_contentView) || m_picture.devicePixelRatio() != ratio) {
        m_pictureLook = m_contentView;
        TrayPicture picture([view = m_contentView](int side, qreal ratio) { return view.renderImage(side, ratio); },
                            ratio);
        if (!m_picture.takeOverIfSame(picture)) {
            m_picture = picture;
            m_statusItem.setPicture(picture);
        }
    }
    applyStatusText();
}

void MenuBarController::applyStatusText() {
    const MenuBarTextMode mode = m_settings.menuBarTextMode();
    QString text;
    switch (mode) {
    case MenuBarTextMode::off:
        break;
    case MenuBarTextMode::amount:
        text = formatCompactVolume(m_hydration.todayTotalMl(), m_hydration.unitSystem());
        break;
    case MenuBarTextMode::percent:
        text = formatPercent(m_hydration.progress());
        break;
    }
    const QString widest = widestStatusText(mode, m_hydration.unitSystem());
    if (m_lastStatusText == std::pair(text, widest))
        return;
    m_lastStatusText = std::pair(text, widest);
    m_statusItem.setText(text, widest);
    // An XEmbed tray shows no text beside its icons: the tooltip's second line carries it in every tray.
    m_statusItem.setToolTip(text.isEmpty() ? QStringLiteral("Nerlo") : QStringLiteral("Nerlo\n") + text);
}

QString MenuBarController::widestStatusText(MenuBarTextMode mode, UnitSystem unit) {
    // Three eights, the widest digits, cover every ordinary day: up to 888 ml before the litres (8.8 L is
    // narrower), 888 oz, 888 % of the goal.
    switch (mode) {
    case MenuBarTextMode::off:
        return {};
    case MenuBarTextMode::amount:
        return formatCompactVolume(unit == UnitSystem::oz ? 888 / fluidOuncesPerMl : 888, unit);
    case MenuBarTextMode::percent:
        return formatPercent(8.88);
    }
    return {};
}

void MenuBarController::applyTheme(const QString& preference) {
    // Every value but "light" and "dark" follows the system, so a stray value never stops following it.
    if (preference == QLatin1String("light"))
        m_popover.setAppearance(PopoverAppearance::light);
    else if (preference == QLatin1String("dark"))
        m_popover.setAppearance(PopoverAppearance::dark);
    else
        m_popover.setAppearance(m_systemAppearance);
}

void MenuBarController::applyThemeIfChanged() {
    const QString preference = m_settings.themePreference();
    if (m_lastAppliedThemePreference == preference)
        return;
    m_lastAppliedThemePreference = preference;
    applyTheme(preference);
}

void MenuBarController::systemAppearanceChanged(PopoverAppearance appearance) {
    m_systemAppearance = appearance;
    const QString preference = m_settings.themePreference();
    if (preference != QLatin1String("light") && preference != QLatin1String("dark"))
        m_popover.setAppearance(appearance);
}

void MenuBarController::languageChanged() {
    applyStatusText();
}

QRect MenuBarController::anchor() const {
    QRect anchor;
    const QRect icon = m_statusItem.geometry();
    if (icon.isValid() && !icon.isEmpty())
        anchor = icon;
    else if (m_lastPointer)
        anchor = QRect(*m_lastPointer, QSize(1, 1));
    else if (m_lastAnchor)
        anchor = *m_lastAnchor;
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        anchor = QRect(screen->availableGeometry().topRight(), QSize(1, 1));
    m_lastAnchor = anchor;
    return anchor;
}

bool MenuBarController::isPopoverShown() const {
    return m_popover.isShown();
}

void MenuBarController::showPopover() {
    if (!m_popover.isShown()) {
        m_popover.showAt(anchor(), QSize(popoverWidth, initialPopoverHeight));
        animatePopoverResize();
    }
    m_dryingAnimator.setPaused(true);
    m_dryingAnimator.evaluate();
    qCInfo(Logger::menuBar, "Popover shown");
}

void MenuBarController::showPopoverPinned() {
    m_popover.setPinned(true);
    showPopover();
}

void MenuBarController::showPopoverRelativeTo(const QRect& anchor) {
    if (!m_popover.isShown())
        return;
    m_lastAnchor = anchor;
    m_popover.reanchor(anchor);
}

void MenuBarController::unpinPopover() {
    m_popover.setPinned(false);
}

void MenuBarController::performClose() {
    if (m_popover.isShown())
        closePopover();
}

void MenuBarController::closePopover() {
    // A close asked for here (a click that found the popover open, the hot key, the settings window opening)
    // was no press on the tray, so it swallows no click that follows, however soon.
    const QScopedValueRollback closing(m_closing, true);
    m_popover.performClose();
}

bool MenuBarController::isClickOfClosingPress() const {
    // Whatever the hand did between the press and the release, its drift or how long it held the button, a
    // tray tells of the click only at the release: until another press, the next click is this press's.
    if (m_pressClose->releasedAt && m_clock.now() - *m_pressClose->releasedAt > clickAfterRelease)
        return false;
    // Where the tray tells the icon's place, a press off the icon (the next icon's) began no click on it.
    const QRect icon = m_statusItem.geometry();
    return !icon.isValid() || icon.isEmpty() || icon.contains(m_pressClose->press);
}

void MenuBarController::handleStatusItemClick(QPoint pointer) {
    m_lastPointer = pointer;
    if (m_popover.isShown()) {
        qCDebug(Logger::menuBar, "Click on the status item at %d,%d closes the popover", pointer.x(), pointer.y());
        closePopover();
        return;
    }
    // The press of this click may have taken the focus away and closed the popover before the tray told of the
    // click: that close was the click's. The press of a click of its own, sent before the tray's news of the
    // click, may wait unread on another connection: it is read first.
    if (m_pressClose)
        m_popover.readPendingPresses();
    if (m_pressClose && isClickOfClosingPress()) {
        const QPoint press = m_pressClose->press;
        if (m_pressClose->releasedAt)
            qCDebug(Logger::menuBar,
                    "Click on the status item at %d,%d taken as the one whose press at %d,%d closed the popover, "
                    "%lld ms after its release",
                    pointer.x(), pointer.y(), press.x(), press.y(),
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::milliseconds>(m_clock.now() - *m_pressClose->releasedAt)
                            .count()));
        else
            qCDebug(Logger::menuBar,
                    "Click on the status item at %d,%d taken as the one whose press at %d,%d closed the popover, "
                    "before its release was read",
                    pointer.x(), pointer.y(), press.x(), press.y());
        m_pressClose.reset();
        return;
    }
    qCDebug(Logger::menuBar, "Click on the status item at %d,%d opens the popover", pointer.x(), pointer.y());
    showPopover();
}

void MenuBarController::animatePopoverResize() {
    m_popover.animateContentHeight(m_popoverModel.preferredHeight(), resizeDuration, resizeCurve());
}

void MenuBarController::popoverDidClose(std::optional<QPoint> pressedAt) {
    if (m_closing) {
        m_pressClose.reset();
        qCDebug(Logger::menuBar, "Popover closed (asked for by the menu bar)");
    } else if (pressedAt) {
        m_pressClose = PressClose{*pressedAt, std::nullopt};
        qCDebug(Logger::menuBar, "Popover closed (the focus left it with a press at %d,%d)", pressedAt->x(),
                pressedAt->y());
    } else {
        m_pressClose.reset();
        qCDebug(Logger::menuBar, "Popover closed (Escape, or the focus left it without a press)");
    }
    m_dryingAnimator.setPaused(false);
    m_dryingAnimator.evaluate();
    if (m_reviewPrompt)
        m_reviewPrompt->schedule(0.6);
}

} // namespace Nerlo

#include "moc_MenuBarController.cpp"
