#pragma once

#include "Patience.h"

#include <QByteArray>
#include <memory>
#include <optional>

namespace Nerlo::Testing {

// Listens for the startup-notification messages sent to the root window of DISPLAY, as a launcher does to
// learn that a start has ended, on a connection of its own. Messages sent after construction are caught.
class X11StartupMessages {
public:
    X11StartupMessages();
    ~X11StartupMessages();

    bool isListening() const;
    // The next whole message ("remove: ID=…"), waiting at most `timeoutMs`; none when none came.
    std::optional<QByteArray> next(int timeoutMs = Testing::patience);

private:
    struct Connection;
    std::unique_ptr<Connection> m_x;
};

} // namespace Nerlo::Testing
