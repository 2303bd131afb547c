#pragma once

#include "app/services/shared/WidgetSnapshot.h"

#include <QColor>
#include <QFont>
#include <QLocale>
#include <QRectF>

class QPainter;

// The widget draws with colour pairs of its own, not the application's tokens: it sits on the desktop,
// beside other programs' widgets, whatever the application's theme.
namespace Nerlo::WidgetStyle {

enum class ColorScheme { light, dark };

enum class Role {
    background,
    primaryText,
    secondaryText,
    tertiaryText,
    ink,
    success,
    track,
    hairline,
    divider,
    todayOutline,
    edge
};

QColor adaptiveColor(ColorScheme scheme, QRgb light, QRgb dark);
QColor color(Role role, ColorScheme scheme, qreal opacity = 1.0);

// The progress fill: success once the goal is reached, else ink the stronger the nearer the goal.
QColor capsuleFillColor(double fillRatio, bool goalHit, ColorScheme scheme);
// The pace marker is drawn only strictly inside the capsule.
bool showsPaceMarker(std::optional<double> paceFraction);

inline constexpr double weekBarsHeight = 52;
inline constexpr double weekRatioCap = 1.35;
double barHeight(const WidgetDay& day);
QColor barColor(const WidgetDay& day, ColorScheme scheme);
// The short weekday name of the day in the locale's language, the one the statistics' week chart shows.
QString weekdayLabel(const WidgetDay& day, const QLocale& locale = QLocale::system());

// The system font at a pixel size. Its digits are already of one width in the fonts Debian ships, which is
// what the figures need; Qt 6.4 cannot ask for tabular digits. Sizes under 11 px are fully hinted.
QFont textFont(double pixelSize, QFont::Weight weight = QFont::Normal);

// A one-line text in `rect`: the font shrunk step by step down to `minimumScale` until the text fits, then
// elided at the end. Returns the width drawn.
double drawFittedText(QPainter& painter, const QRectF& rect, const QString& text, QFont font, double minimumScale,
                      Qt::Alignment alignment);

// A symbol of the widget ("drop", "drop.fill") filling `rect`.
void paintSymbol(QPainter& painter, const QString& name, const QRectF& rect, const QColor& colour);

} // namespace Nerlo::WidgetStyle
