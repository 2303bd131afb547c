/*
 * Controls the settings window. show() points the coordinator at the requested tab, acquires the
 * activation policy once, and either recentres a window that still exists or builds a new one. An
 * event filter catches the window's Close event and calls windowWillClose, which releases the
 * policy and then calls releaseWindow. releaseWindow commits typed drafts, keeps the window hidden
 * while a modal backdrop is visible, and otherwise schedules the window's deletion and asks for a
 * heap trim. A change of language retitles the window if one exists.
 */
#include "SettingsWindow.h"

#include "SettingsCoordinator.h"
#include "SettingsRootView.h"
#include "app/interface/widgets/EscClosableWindow.h"
#include "app/interface/widgets/ModalBackdrop.h"
#include "app/interface/widgets/NumericStepper.h"
#include "app/settings/pages/general/LocalizationController.h"
#include "kit/core/ActivationPolicyCoordinator.h"
#include "kit/desktop/WindowPlacement.h"
#include "platform/core/HeapTrim.h"
#include "platform/core/LocalizedBundle.h"

#include <QEvent>
#include <QVBoxLayout>

namespace Nerlo {

SettingsWindow::SettingsWindow(SettingsCoordinator& coordinator, LocalizationController* localization,
                               QuendrelKit::ActivationPolicyCoordinator* policy, SettingsPageMaker makePage,
                               QObject* parent)
    : QObject(parent), m_coordinator(coordinator),
      m_localization(localization ? *localization : LocalizationController::shared()),
      m_policy(policy ? *policy : QuendrelKit::ActivationPolicyCoordinator::shared()), m_makePage(std::move(makePage)),
      m_heapTrim(std::make_unique<HeapTrim>()) {
    // This is connected once, for the controller's whole life, and retitle does nothing while
    // there is no window.
    connect(&m_localization, &LocalizationController::versionChanged, this, &SettingsWindow::retitle);
}

SettingsWindow::~SettingsWindow() {
    // A window can outlive a close when it was kept over an open sheet. Filtering stops here,
    // before the member destroys the window.
    if (m_window)
        m_window->removeEventFilter(this);
}

void SettingsWindow::show(std::optional<SettingsTab> tab) {
    if (tab)
        m_coordinator.setSelectedTab(*tab);
    // The flag keeps acquire and release paired, whatever the number of show() calls between two
    // closes.
    if (!m_holdsDockPolicy) {
        m_policy.acquire();
        m_holdsDockPolicy = true;
    }
    // A window that is still held (kept hidden over an open sheet) is reused with its pages and
    // only recentred when it lies off the target screen.
    if (m_window)
        QuendrelKit::WindowPlacement::recenterIfOffTargetScreen(m_window.get());
    else
        buildWindow();
    m_window->show();
    QuendrelKit::WindowPlacement::activateAndBringToFront(m_window.get());
}

void SettingsWindow::buildWindow() {
    m_window = std::make_unique<EscClosableWindow>();
    m_window->setObjectName(QStringLiteral("settings.window"));
    m_window->setMinimumSize(720, 480);
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // The root view gets the page maker, so pages are made by whatever maker the constructor was
    // given.
    m_rootView = new SettingsRootView(m_coordinator, m_localization, m_makePage);
    layout->addWidget(m_rootView);
    // restoreFrame is then given the same 900×600 as its fallback size.
    m_window->resize(900, 600);
    // Titled here because the language-change retitle skipped the window while it did not exist.
    retitle();
    m_window->installEventFilter(this);
    QuendrelKit::WindowPlacement::restoreFrame(m_window.get(), QString::fromLatin1(frameAutosaveName), QSize(900, 600));
}

void SettingsWindow::retitle() {
    if (m_window)
        m_window->setWindowTitle(localizedString(QStringLiteral("settings.window.title")));
}

bool SettingsWindow::eventFilter(QObject* watched, QEvent* event) {
    // The base result is returned, so the Close event still reaches the window after
    // windowWillClose has run.
    if (watched == m_window.get() && event->type() == QEvent::Close)
        windowWillClose();
    return QObject::eventFilter(watched, event);
}

void SettingsWindow::windowWillClose() {
    // The policy goes even when releaseWindow keeps the window hidden over a sheet. The next show
    // acquires it again.
    if (m_holdsDockPolicy) {
        m_policy.release();
        m_holdsDockPolicy = false;
    }
    releaseWindow();
}

void SettingsWindow::releaseWindow() {
    if (!m_window)
        return;
    // A number typed and not yet committed counts, as leaving its field would have made it.
    NumericStepper::commitDrafts(m_window.get());
    // A sheet left open (a drink being edited) holds what was typed in it and nowhere else: the window stays,
    // hidden, until it closes without one.
    for (const ModalBackdrop* backdrop : m_window->findChildren<ModalBackdrop*>())
        if (backdrop->isVisibleTo(m_window.get()))
            return;
    m_window->removeEventFilter(this);
    // The root view is a child of the window and is deleted with it, so the pointer is cleared
    // first.
    m_rootView = nullptr;
    // Deleted once its close has been handled: the window is inside its own close event here.
    m_window.release()->deleteLater();
    // The trim is requested only when the window is actually let go, not when it is kept for a
    // sheet.
    m_heapTrim->request();
}

} // namespace Nerlo

#include "moc_SettingsWindow.cpp"
