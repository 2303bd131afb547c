#pragma once

#include "WidgetViews.h"
#include "platform/core/DesktopSettingsPortal.h"

namespace Nerlo {

// Draws the widget light or dark as the desktop's colour scheme says, now and whenever it changes; light
// when the desktop states no preference or no portal answers.
class WidgetAppearance : public QObject {
    Q_OBJECT

public:
    WidgetAppearance(DesktopSettingsPortal& portal, NerloWidgetView& view, QObject* parent = nullptr);

    static WidgetStyle::ColorScheme schemeFor(const QVariant& colorScheme);

private:
    NerloWidgetView& m_view;
};

} // namespace Nerlo
