#pragma once

#include "Theme.h"

#include <QPainterPath>
#include <QRectF>

class QPainter;
class QScrollArea;
class QWidget;

namespace Nerlo::Painting {

QPainterPath roundedRect(const QRectF& rect, qreal radius);

// The colour `share` (0…1) of the way from `from` to `to`, alpha included: a colour changing with motion.
QColor mix(const QColor& from, const QColor& to, qreal share);

// A rounded rectangle filled, then stroked inside its edge, so a thicker border never changes its size.
void fillAndStrokeInside(QPainter& painter, const QRectF& rect, qreal radius, const QColor& fill, const QColor& stroke,
                         qreal strokeWidth);

// The frame of settings fields, the dropdown, the compact stepper and the time field: `Background`
// filled, 8 px corners, `Outline` 1 px, or `Danger` 1.5 px when invalid.
void paintFieldChrome(QPainter& painter, const QRectF& rect, bool isInvalid);
inline constexpr int fieldChromeHeight = 34;

// The frame of an input control: the field chrome in settings rows, elsewhere the 10 px `Surface` frame
// (`Outline` 1 px, or `Danger` 1.5 px when invalid); with the focus ring while its editor has focus.
void paintInputFrame(QPainter& painter, const QRectF& rect, bool isSettingsField, bool isInvalid, bool hasFocus);

// The keyboard focus ring: 2 px of `Accent` just outside `rect`.
void paintFocusRing(QPainter& painter, const QRectF& rect, qreal radius);
// The ring of a control filled with a strong tint, where an `Accent` ring would vanish into the fill: the same
// ring with a line of `TextInverse` just inside it.
void paintFocusRingOnFill(QPainter& painter, const QRectF& rect, qreal radius);

// The one rule for every ring the interface paints: the widget has the focus and the keyboard, not the
// pointer, was the last to act (a key pressed since the last click or touch, in this application). A click
// leaves no ring behind, Tab brings it, and a window opened by a key shows where its focus is while one
// opened by the pointer shows none.
bool showsFocusRing(const QWidget* widget);
// Whether the keyboard acted last. Every key press and pointer press of the application sets it; the
// application's own keys the desktop delivers elsewhere (a global hot key) set it by hand.
bool keyboardActedLast();
void setKeyboardActedLast(bool keyboard);

// The height one line of `text` takes in `font`, the faces it falls back to included: Japanese drawn
// from a CJK face beside a Latin font needs a taller line than the font's own metrics tell. Never less
// than the font's own line.
int lineHeight(const QFont& font, const QString& text);

// Lets a hosted stock editor (QLineEdit, QTimeEdit) draw only its text over our painted frame; its other
// colours keep following the application palette.
void makeTransparent(QWidget* editor);

// A scroll area that paints no ground of its own: the frame, the viewport and the scrolled widget let what
// lies behind show through. Call it after setWidget, which turns the widget's filling on. Unlike a style
// sheet, this leaves the scroll bars to the application's style.
void makeClear(QScrollArea* area);

// A pointing hand over clickable controls; Qt shows it only while the widget is enabled.
void usePointingHand(QWidget* widget);

} // namespace Nerlo::Painting
