#pragma once

#include <QString>
#include <QStringList>

namespace Nerlo {

// Fills the placeholders of a looked-up text with our own substitution, so a translated text is never
// handed to printf as a format. Understands "%@", "%lld", "%ld" and "%d" (the next argument in turn),
// the positional "%1$@", "%2$lld", … (a translation may reorder its arguments) and "%%". A placeholder
// without an argument, and any other "%", stay as they are.
QString fillPlaceholders(const QString& text, const QStringList& arguments);

// localizedString(key) with its placeholders filled.
QString localizedFormat(const QString& key, const QStringList& arguments);
// The same in the plural form the language takes for `count`, the number the text's words agree with.
QString localizedFormat(const QString& key, qint64 count, const QStringList& arguments);

} // namespace Nerlo
