/*
 * Tells whether assistive access is on by asking the session's accessibility bus for its IsEnabled
 * status, and keeps a prompted flag in the user's defaults. isTrusted and requestPrompt take the
 * defaults and a status reader, and their no-argument forms use the user defaults and
 * readATSPIStatus.
 */
#include "AccessibilityProbe.h"

#include "KitLogging.h"
#include "platform/core/JsonSettings.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace QuendrelKit::AccessibilityProbe {

namespace {

constexpr int readTimeoutMs = 500;

// Writes only when the flag first turns true, then has JsonSettings write the defaults through.
void markPrompted(QSettings& defaults) {
    if (defaults.value(promptedKey).toBool())
        return;
    defaults.setValue(promptedKey, true);
    Nerlo::JsonSettings::writeThrough(defaults, KitLogger::defaults());
}

} // namespace

bool readATSPIStatus() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage get =
        QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.a11y.Status") << QStringLiteral("IsEnabled");
    // Without autostart, asking never launches the accessibility bus; if it is absent or silent
    // for 500 ms, the call fails and the status is false.
    get.setAutoStartService(false);
    const QDBusMessage reply = bus.call(get, QDBus::Block, readTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return false;
    const QVariant value = reply.arguments().first().value<QDBusVariant>().variant();
    // Only a boolean true counts; a value of any other type reads as false.
    return value.typeId() == QMetaType::Bool && value.toBool();
}

// A true read marks the prompt as made; a false read before any prompt returns false without
// reading again. Otherwise a second read decides, so a true first read can still end false.
bool isTrusted(QSettings& defaults, const StatusReader& read) {
    const bool trusted = read();
    if (trusted) {
        markPrompted(defaults);
    } else if (!defaults.value(promptedKey).toBool()) {
        return false;
    }
    // There is no other application's view to check it against: a fresh read stands in for it.
    return read();
}

bool requestPrompt(QSettings& defaults, const StatusReader& read) {
    // Marks the prompt first, so later isTrusted calls read afresh even when this returns false.
    markPrompted(defaults);
    return read();
}

bool isTrusted() {
    return isTrusted(*Nerlo::JsonSettings::openUserDefaults(), readATSPIStatus);
}

bool requestPrompt() {
    return requestPrompt(*Nerlo::JsonSettings::openUserDefaults(), readATSPIStatus);
}

} // namespace QuendrelKit::AccessibilityProbe
