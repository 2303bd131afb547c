#pragma once

#include <QString>

namespace QuendrelKit::InstallID {

// This installation's random identifier (a lower-case UUID), kept in the keychain under the service
// "<bundle identifier>.identity" and the account "installId". Made and stored at the first read; when
// it cannot be stored, a new one is returned (and made again at the next read). Never fails; blocks on
// the keychain. The identifier is never logged.
QString value(const QString& bundleId);

} // namespace QuendrelKit::InstallID
