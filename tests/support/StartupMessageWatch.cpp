// Prints each startup-notification message sent to the root window of DISPLAY, one a line, for the
// end-to-end scripts; "listening" first, once messages are caught. Runs until it is ended.
#include "X11StartupMessages.h"

#include <cstdio>

int main() {
    Nerlo::Testing::X11StartupMessages messages;
    if (!messages.isListening()) {
        std::fputs("no X server\n", stderr);
        return 1;
    }
    std::puts("listening");
    std::fflush(stdout);
    for (;;) {
        if (const auto message = messages.next(60000)) {
            std::puts(message->constData());
            std::fflush(stdout);
        }
    }
}
