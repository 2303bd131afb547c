/*
 * Reads the desktop's colour scheme once through the portal and reduces it to two values: dark
 * only when portalColorScheme maps the value to dark, light for a missing or unmapped value.
 */
#include "SystemAppearance.h"

#include "platform/core/DesktopSettingsPortal.h"

namespace Nerlo {

void systemAppearance(DesktopSettingsPortal& portal, std::function<void(Appearance)> done) {
    portal.read(DesktopSettingsPortal::appearanceNamespace, DesktopSettingsPortal::colorSchemeKey,
                [done = std::move(done)](std::optional<QVariant> value) {
                    const std::optional<PortalColorScheme> scheme = value ? portalColorScheme(*value) : std::nullopt;
                    done(scheme == PortalColorScheme::dark ? Appearance::dark : Appearance::light);
                });
}

} // namespace Nerlo
