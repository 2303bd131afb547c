#include "NerloApp.h"

#include "NerloBundleInfo.h"
#include "app/services/shared/SharedContainer.h"
#include "app/settings/pages/general/LocalizationController.h"
#include "kit/core/AppConfig.h"
#include "kit/core/LegalLinks.h"
#include "kit/ui/Quendrel.h"

namespace Nerlo {

namespace {

const QString supportEmail = QStringLiteral("support@quendrel.studio");

} // namespace

NerloApp::NerloApp() {
    // The application's own language list is a user default of the other platform; Linux keeps none, so
    // there is nothing to clear before the bundle is installed.
    LocalizationController::installBundle();

    // Before anything touches the folder shared with the widget, or opens one of the maker's links.
    setBundleAppGroup(NerloBundle::bundleInfo().appGroup);
    QuendrelKit::LegalLinks::configure(NerloBundle::bundleInfo());

    // The kit keeps its own copy of the configuration.
    QuendrelKit::Quendrel::bootstrap(
        QuendrelKit::AppConfig::make(NerloBundle::bundleInfo(), QStringLiteral("nerlo"), supportEmail),
        QuendrelKit::Quendrel::BootstrapOptions::standard);
}

} // namespace Nerlo
