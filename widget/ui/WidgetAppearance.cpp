/*
 * Keeps the view's colour scheme in step with the desktop portal. It subscribes to changes of the
 * appearance colour-scheme setting and then reads the current value once. Any value that
 * portalColorScheme does not report as dark, including no answer (passed on as an empty QVariant),
 * draws light.
 */
#include "WidgetAppearance.h"

namespace Nerlo {

WidgetAppearance::WidgetAppearance(DesktopSettingsPortal& portal, NerloWidgetView& view, QObject* parent)
    : QObject(parent), m_view(view) {
    connect(&portal, &DesktopSettingsPortal::settingChanged, this,
            [this](const QString& nameSpace, const QString& key, const QVariant& value) {
                // The portal reports every setting it changes; only the colour scheme concerns the
                // view.
                if (nameSpace == DesktopSettingsPortal::appearanceNamespace &&
                    key == DesktopSettingsPortal::colorSchemeKey)
                    m_view.setColorScheme(schemeFor(value));
            });
    portal.read(
        DesktopSettingsPortal::appearanceNamespace, DesktopSettingsPortal::colorSchemeKey,
        [this](std::optional<QVariant> value) { m_view.setColorScheme(schemeFor(value.value_or(QVariant()))); });
}

WidgetStyle::ColorScheme WidgetAppearance::schemeFor(const QVariant& colorScheme) {
    return portalColorScheme(colorScheme) == PortalColorScheme::dark ? WidgetStyle::ColorScheme::dark
                                                                     : WidgetStyle::ColorScheme::light;
}

} // namespace Nerlo

#include "moc_WidgetAppearance.cpp"
