#pragma once

#include "SettingsPages.h"
#include "app/settings/models/SettingsWindowControlling.h"

#include <QObject>
#include <QPointer>

namespace QuendrelKit {
class ActivationPolicyCoordinator;
}

namespace Nerlo {

class EscClosableWindow;
class LocalizationController;
class SettingsCoordinator;
class SettingsRootView;

// The settings window's controller: builds the window on the first show, reopens the same one on the
// requested tab afterwards, holds the activation policy once while the window is open, and retitles the
// window whenever the in-app language changes, shown or not. Closing (button, Esc) only hides the window;
// it keeps its frame under "NerloSettings4". Main thread only.
class SettingsWindow : public QObject, public SettingsWindowControlling {
    Q_OBJECT

public:
    explicit SettingsWindow(SettingsCoordinator& coordinator, LocalizationController* localization = nullptr,
                            QuendrelKit::ActivationPolicyCoordinator* policy = nullptr,
                            SettingsPageMaker makePage = makeSettingsPage, QObject* parent = nullptr);
    ~SettingsWindow() override;

    // No tab keeps the one last shown.
    void show(std::optional<SettingsTab> tab) override;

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

    SettingsCoordinator& m_coordinator;
    LocalizationController& m_localization;
    QuendrelKit::ActivationPolicyCoordinator& m_policy;
    SettingsPageMaker m_makePage;
    std::unique_ptr<EscClosableWindow> m_window;
    SettingsRootView* m_rootView = nullptr;
    bool m_holdsDockPolicy = false;
};

} // namespace Nerlo
