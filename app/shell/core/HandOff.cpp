/*
 * Carries links and an activation token from a new start to the running Nerlo as a compact JSON
 * object with the two keys "urls" and "activationToken". fromStart builds one from the start's
 * arguments, keeping only nerlo: links within the text, count and message limits. decode accepts
 * only exactly that shape within the same limits and rejects the whole message otherwise.
 */
#include "HandOff.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Nerlo {

namespace {

const QString urlsKey = QStringLiteral("urls");
const QString tokenKey = QStringLiteral("activationToken");

} // namespace

bool isNerloLink(const QString& text) {
    // Case-sensitive: "Nerlo:x" is not a link.
    return text.startsWith(QLatin1String("nerlo:"), Qt::CaseSensitive);
}

QByteArray HandOff::encode() const {
    QJsonObject object;
    object.insert(urlsKey, QJsonArray::fromStringList(urls));
    object.insert(tokenKey, activationToken);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<HandOff> HandOff::decode(const QByteArray& message) {
    // The size is checked before any parsing.
    if (message.size() > maxMessageSize)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(message, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    // Exactly two keys: any extra key rejects the message.
    if (object.size() != 2 || !object.value(urlsKey).isArray() || !object.value(tokenKey).isString())
        return std::nullopt;

    HandOff handOff;
    const QJsonArray urls = object.value(urlsKey).toArray();
    if (urls.size() > maxURLs)
        return std::nullopt;
    for (const QJsonValue& url : urls) {
        // One link that is not text or is too long rejects the whole message, where fromStart
        // skips it.
        if (!url.isString() || url.toString().size() > maxTextLength)
            return std::nullopt;
        handOff.urls.append(url.toString());
    }
    handOff.activationToken = object.value(tokenKey).toString();
    if (handOff.activationToken.size() > maxTextLength)
        return std::nullopt;
    return handOff;
}

HandOff HandOff::fromStart(const QStringList& arguments, const QString& activationToken) {
    HandOff handOff;
    // A token over the limit is dropped to empty rather than failing the hand-off.
    if (activationToken.size() <= maxTextLength)
        handOff.activationToken = activationToken;
    for (const QString& argument : arguments) {
        if (!isNerloLink(argument) || argument.size() > maxTextLength)
            continue;
        if (handOff.urls.size() == maxURLs)
            break;
        // The running Nerlo drops a message over its size whole, so the links that would take it past are
        // left behind; the first link always fits beside the longest token.
        handOff.urls.append(argument);
        // Re-encoded after each append: a link that pushes the message past maxMessageSize is
        // taken back and the rest are left.
        if (handOff.encode().size() > maxMessageSize) {
            handOff.urls.removeLast();
            break;
        }
    }
    return handOff;
}

QString HandOff::startToken() {
    // The Wayland activation token is preferred; the X11 startup-notification id is the fallback.
    const QString token = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
    return token.isEmpty() ? qEnvironmentVariable("DESKTOP_STARTUP_ID") : token;
}

} // namespace Nerlo
