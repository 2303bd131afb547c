#pragma once

namespace Nerlo {

// Adds a wheel's turns up to whole notches: a fine wheel or a touchpad sends a notch in parts, and a view that
// moves by whole items moves once the parts make one.
class WheelNotches {
public:
    // The whole notches that this turn completes, positive away from the user as Qt counts them; the rest waits
    // for the next turn.
    int take(int angle) {
        m_angle += angle;
        const int whole = m_angle / notch;
        m_angle -= whole * notch;
        return whole;
    }

    void reset() { m_angle = 0; }

private:
    static constexpr int notch = 120;
    int m_angle = 0;
};

} // namespace Nerlo
