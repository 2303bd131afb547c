#pragma once

#include "kit/core/BundleInfo.h"
#include "kit/core/UpdateChecker.h"

#include <QUrl>
#include <QWidget>
#include <functional>

namespace QuendrelKit {
class LegalLinks;
}

namespace Nerlo {

class NerloButton;
class SettingsLabel;
class SettingsSpinner;

// The About page: the application's name, version and byline, the update row over the process's update
// checker, the maker's links, and the legal line. Opening it starts no check; leaving it (hidden or gone)
// cancels a running one. Without an update feed the row offers no check and says that updates come with
// the system's packages.
class AboutSettingsView : public QWidget {
    Q_OBJECT

public:
    // `openUrl` opens a link; by default the desktop's handler.
    AboutSettingsView(QuendrelKit::UpdateChecker& updates, const QuendrelKit::BundleInfo& bundle,
                      const QuendrelKit::LegalLinks& links, std::function<void(const QUrl&)> openUrl = {},
                      QWidget* parent = nullptr);
    ~AboutSettingsView() override;

    // CFBundleName when the record has one, else "Nerlo".
    static QString applicationName(const QuendrelKit::BundleInfo& bundle);

    QString statusText() const;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    // Only where the row offers a check.
    void showState(const QuendrelKit::UpdateChecker::State& state);
    QWidget* makeHeaderCard(const QuendrelKit::BundleInfo& bundle);
    QWidget* makeUpdateRow();
    // The card of the links this build has addresses for; none without any.
    QWidget* makeLinks(const QuendrelKit::LegalLinks& links, const QString& version);

    QuendrelKit::UpdateChecker& m_updates;
    std::function<void(const QUrl&)> m_openUrl;
    SettingsLabel* m_status = nullptr;
    SettingsSpinner* m_spinner = nullptr;
    NerloButton* m_check = nullptr;
    NerloButton* m_install = nullptr;
};

} // namespace Nerlo
