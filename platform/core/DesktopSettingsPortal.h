#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QVariant>
#include <functional>
#include <optional>

class QDBusVariant;

namespace Nerlo {

// The desktop's own settings as the XDG desktop portal publishes them ("org.freedesktop.portal.Settings"
// on the session bus): one value read on request, and every later change as a signal. Any namespace and
// key can be asked for, e.g. "org.freedesktop.appearance" "color-scheme" or "org.gnome.desktop.interface"
// "enable-animations". Change signals are taken only from the current owner of the portal's bus name.
class DesktopSettingsPortal : public QObject {
    Q_OBJECT

public:
    static inline const QString serviceName = QStringLiteral("org.freedesktop.portal.Desktop");
    static inline const QString objectPath = QStringLiteral("/org/freedesktop/portal/desktop");
    static inline const QString interfaceName = QStringLiteral("org.freedesktop.portal.Settings");

    static inline const QString appearanceNamespace = QStringLiteral("org.freedesktop.appearance");
    static inline const QString colorSchemeKey = QStringLiteral("color-scheme");

    // The session bus.
    explicit DesktopSettingsPortal(QObject* parent = nullptr);
    explicit DesktopSettingsPortal(const QDBusConnection& bus, QObject* parent = nullptr);

    using ReadHandler = std::function<void(std::optional<QVariant>)>;

    // Asks for one value without blocking. `done` runs later on this object's thread with the plain value,
    // or with nothing when no portal answers, the key is unknown or the reply is malformed. It never runs
    // once this object is gone.
    void read(const QString& nameSpace, const QString& key, ReadHandler done);

Q_SIGNALS:
    void settingChanged(const QString& nameSpace, const QString& key, const QVariant& value);

private Q_SLOTS:
    void onSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

private:
    QDBusConnection m_bus;
};

// The portal's "color-scheme": 0 no preference, 1 dark, 2 light.
enum class PortalColorScheme { noPreference, dark, light };

// The scheme a "color-scheme" value names; nothing for a value of another type or an unknown number.
std::optional<PortalColorScheme> portalColorScheme(const QVariant& value);

} // namespace Nerlo
