#include "LiveMenuBar.h"

#include "PopoverWindowHost.h"
#include "app/settings/pages/general/LocalizationController.h"
#include "app/shell/popover/PopoverFontWarmUp.h"
#include "app/shell/popover/PopoverWindow.h"
#include "platform/core/DesktopSettingsPortal.h"
#include "platform/core/MonotonicClock.h"
#include "platform/tray/StatusItem.h"

#include <QPointer>
#include <memory>

namespace Nerlo {

namespace {

PopoverAppearance appearanceOf(const std::optional<QVariant>& colorScheme) {
    const std::optional<PortalColorScheme> scheme = colorScheme ? portalColorScheme(*colorScheme) : std::nullopt;
    return scheme == PortalColorScheme::dark ? PopoverAppearance::dark : PopoverAppearance::light;
}

// The controller's anchor, read each time the reveal asks; the reveal may outlive the controller by a few
// seconds, and then has no anchor.
class ControllerAnchor final : public QuendrelKit::RevealAnchor {
public:
    explicit ControllerAnchor(MenuBarController& controller) : m_controller(&controller) {}
    std::optional<QRect> anchorFrame() const override {
        if (!m_controller)
            return std::nullopt;
        return m_controller->anchor();
    }

private:
    QPointer<MenuBarController> m_controller;
};

} // namespace

void followSystemAppearance(DesktopSettingsPortal& portal, MenuBarController& controller) {
    const QString nameSpace = DesktopSettingsPortal::appearanceNamespace;
    const QString key = DesktopSettingsPortal::colorSchemeKey;
    // The first read's answer and a change can reach Nerlo in either order; a change is never older than
    // the answer, so once one has come the answer has nothing to tell.
    auto changed = std::make_shared<bool>(false);
    QObject::connect(&portal, &DesktopSettingsPortal::settingChanged, &controller,
                     [&controller, nameSpace, key, changed](const QString& changedSpace, const QString& changedKey,
                                                            const QVariant& value) {
                         if (changedSpace != nameSpace || changedKey != key)
                             return;
                         *changed = true;
                         controller.systemAppearanceChanged(appearanceOf(value));
                     });
    QPointer<MenuBarController> target(&controller);
    portal.read(nameSpace, key, [target, changed](std::optional<QVariant> value) {
        if (target && !*changed)
            target->systemAppearanceChanged(appearanceOf(value));
    });
}

LiveMenuBar::LiveMenuBar(HydrationViewModel& hydration, PopoverViewModel& popoverModel, SettingsStore& settings,
                         DryingAnimator& dryingAnimator, Parts parts, TimerFactory& timers)
    : m_statusItem(std::move(parts.statusItem)),
      m_host(std::make_unique<PopoverWindowHost>(std::move(parts.makeWindow), popoverModel,
                                                 std::move(parts.applyAppearance))),
      m_height(std::make_unique<PopoverModelHeight>(popoverModel)),
      m_controller(std::make_unique<MenuBarController>(hydration, *m_height, settings, dryingAnimator, *m_statusItem,
                                                       *m_host, SystemMonotonicClock::shared(),
                                                       parts.systemAppearance)),
      m_anchor(std::make_shared<ControllerAnchor>(*m_controller)),
      m_trayFollow(timers.makeTimer(Timer::Mode::repeating, Timer::Precision::coarse)),
      m_fontWarmUp(std::make_unique<PopoverFontWarmUp>(timers)) {
    // An opening readies the fonts itself, on the click: once one has begun there is nothing left to do.
    QObject::connect(m_host.get(), &MenuBarPopover::willShow, m_fontWarmUp.get(), &PopoverFontWarmUp::stop);
    QObject::connect(m_statusItem.get(), &StatusItem::buttonAppeared, m_controller.get(), [this] { followTheTray(); });
    QObject::connect(m_trayFollow.get(), &Timer::timeout, m_controller.get(), [this] { placeAgainstTheTray(); });
    if (parts.portal)
        followSystemAppearance(*parts.portal, *m_controller);
    // A language picked in the settings is stored, and the status text refreshed, before the new language is
    // in force: the text is written again once it is.
    QObject::connect(&LocalizationController::shared(), &LocalizationController::versionChanged, m_controller.get(),
                     &MenuBarController::languageChanged);
}

LiveMenuBar::~LiveMenuBar() {
    // The controller goes before what it drives; the window (the host's) before the item it hangs from.
    m_controller.reset();
    m_host.reset();
}

PopoverWindow* LiveMenuBar::window() const {
    return m_host->window();
}

void LiveMenuBar::setReviewPrompt(std::unique_ptr<ReviewPromptScheduling> reviewPrompt) {
    m_controller->setReviewPrompt(reviewPrompt.get());
    m_reviewPrompt = std::move(reviewPrompt);
}

std::shared_ptr<const QuendrelKit::RevealAnchor> LiveMenuBar::statusButtonAnchor() const {
    return m_anchor;
}

bool LiveMenuBar::isPopoverShown() const {
    return m_controller->isPopoverShown();
}

void LiveMenuBar::showPopoverPinned() {
    m_controller->showPopoverPinned();
}

void LiveMenuBar::showPopover() {
    // The reveal asks again while the icon settles (a tray that docks it after the popover opened at the
    // screen's corner): the open popover moves to where the icon is now.
    if (m_controller->isPopoverShown())
        m_controller->showPopoverRelativeTo(m_controller->anchor());
    m_controller->showPopover();
}

void LiveMenuBar::followTheTray() {
    // A popover opened before any tray hangs from the screen's corner, where the panel that has just come
    // may cover it. Placed again now, and for a short while after as the tray settles: an XEmbed tray docks
    // the icon after it appears, and a panel's strut may reach the screen's free area late.
    if (!m_controller->isPopoverShown())
        return;
    m_trayFollowChecksLeft = trayFollowChecks;
    m_trayFollow->start(trayFollowInterval);
    m_controller->showPopoverRelativeTo(m_controller->anchor());
}

void LiveMenuBar::placeAgainstTheTray() {
    if (!m_controller->isPopoverShown() || --m_trayFollowChecksLeft <= 0)
        m_trayFollow->stop();
    m_controller->showPopoverRelativeTo(m_controller->anchor());
}

void LiveMenuBar::unpinPopover() {
    m_controller->unpinPopover();
}

void LiveMenuBar::performClose() {
    m_controller->performClose();
}

void LiveMenuBar::prepareWhileIdle() {
    if (!m_host->window())
        m_fontWarmUp->start(warmUpDelay);
}

} // namespace Nerlo
