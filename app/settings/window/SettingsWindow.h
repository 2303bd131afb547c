#pragma once

#include "SettingsPages.h"
#include "app/settings/models/SettingsWindowControlling.h"

#include <QObject>
#include <QPointer>
#include <memory>

namespace QuendrelKit {
class ActivationPolicyCoordinator;
}

namespace Nerlo {

class EscClosableWindow;
class HeapTrim;
class LocalizationController;
class SettingsCoordinator;
class SettingsRootView;

// The settings window's controller: builds the window when it is shown, on the requested tab (the one last
// shown without a request: the coordinator keeps it), holds the activation policy once while the window is
// open, and retitles the window whenever the in-app language changes. Closing (button, Esc) lets the window
// go with its pages and its 2 MB back buffer, and the heap's freed pages back to the system: settings are
// opened now and then, and the program idles in the tray in between. A number typed and not committed is
// committed first; a window closed over an open sheet stays, hidden, as the sheet's draft lives only there.
// The frame stays under "NerloSettings4" for the next window. Main thread only.
class SettingsWindow : public QObject, public SettingsWindowControlling {
    Q_OBJECT

public:
    explicit SettingsWindow(SettingsCoordinator& coordinator, LocalizationController* localization = nullptr,
                            QuendrelKit::ActivationPolicyCoordinator* policy = nullptr,
                            SettingsPageMaker makePage = makeSettingsPage, QObject* parent = nullptr);
    ~SettingsWindow() override;

    // No tab keeps the one last shown.
    void show(std::optional<SettingsTab> tab) override;

    // None while the window is closed.
    EscClosableWindow* window() const { return m_window.get(); }
    SettingsRootView* rootView() const { return m_rootView; }
    bool holdsDockPolicy() const { return m_holdsDockPolicy; }

    static constexpr const char* frameAutosaveName = "NerloSettings4";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void retitle();
    void windowWillClose();
    void releaseWindow();

    SettingsCoordinator& m_coordinator;
    LocalizationController& m_localization;
    QuendrelKit::ActivationPolicyCoordinator& m_policy;
    SettingsPageMaker m_makePage;
    std::unique_ptr<EscClosableWindow> m_window;
    SettingsRootView* m_rootView = nullptr;
    bool m_holdsDockPolicy = false;
    std::unique_ptr<HeapTrim> m_heapTrim;
};

} // namespace Nerlo
