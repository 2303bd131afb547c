/*
 * Returns this installation's identifier: it reads the bytes kept in a keychain box for the
 * bundle, and otherwise makes a fresh UUID and tries to store it.
 */
#include "InstallID.h"

#include "KeychainBox.h"
#include "KitPaths.h"

#include <QStringDecoder>
#include <QUuid>

namespace QuendrelKit::InstallID {

QString value(const QString& bundleId) {
    const KeychainBox box(bundleId + QStringLiteral(".identity"), KitPaths::folder(bundleId));
    const QString account = QStringLiteral("installId");
    if (const auto stored = box.read(account)) {
        // Stored bytes that are not valid UTF-8 count as missing, so a fresh identifier is made
        // and written over them.
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        const QString text = decoder.decode(*stored);
        if (!decoder.hasError())
            return text;
    }
    // Hyphenated, 36 characters, with no braces and lower-case hex digits.
    const QString fresh = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
    try {
        box.write(fresh.toUtf8(), account);
    } catch (const KeychainFailure&) {
        // Not kept: the next read makes another one.
    }
    return fresh;
}

} // namespace QuendrelKit::InstallID
