#pragma once

class QWidget;

namespace Nerlo::FocusedWheel {

// The mouse wheel changes `control` (a slider, a time field) only while the control has the keyboard focus.
// Without it the wheel goes on to what holds the control, so a page scrolled with the wheel scrolls on when
// a control passes under the pointer, instead of changing each setting it meets. Nor does the wheel give the
// control the focus, which would let the next notch change it after all.
void install(QWidget* control);

} // namespace Nerlo::FocusedWheel
