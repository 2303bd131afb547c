#include "NerloApp.h"

#include "NerloBundleInfo.h"
#include "app/services/SharedContainer.h"
#include "app/shell/LocalizationController.h"
#include "kit/AppConfig.h"
#include "kit/LegalLinks.h"
#include "kit/Quendrel.h"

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
