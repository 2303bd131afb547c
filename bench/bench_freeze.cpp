// A tripwire for the quick runs' stall checks: loaded into a program with LD_PRELOAD, it freezes the program's
// main thread once, for a while, at a moment tied to one of its windows, as a long piece of work there would.
// A check that takes a still picture for a settled one passes a window frozen after its first frame; one that
// waits for the window to answer does not. The window is told by its size as it maps (the popover maps at
// 320 x 120 and then grows, the settings window at 900 x 600; the tray icon, a tooltip or a menu at other
// sizes), the moment by when it mapped or when the program first put a picture into it:
//
//   NERLO_FREEZE="<width>x<height> shown|drawn <after ms> <for ms>"
//
// e.g. "320x120 shown 600 3000" freezes the main thread for 3 s, 600 ms after the first window of that size
// mapped. Without NERLO_FREEZE, or with one it cannot read, it does nothing. It stands between the program and libxcb
// (Qt maps its windows and puts its pictures through it), and the freeze is a signal whose handler sleeps on
// the main thread, wherever that thread then is: in its event loop's wait or in the middle of its work.
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

enum class Moment { shown, drawn };

struct Freeze {
    bool configured = false;
    int width = 0;
    int height = 0;
    Moment moment = Moment::shown;
    long afterMs = 0;
    long forMs = 0;
};

Freeze freeze;
// The window that arms the freeze once it draws, and whether the freeze is armed (once per process).
std::atomic<xcb_window_t> watched{XCB_NONE};
std::atomic<bool> armed{false};

int freezeSignal() {
    return SIGRTMIN + 5;
}

void sleepMs(long ms) {
    timespec until{};
    clock_gettime(CLOCK_MONOTONIC, &until);
    until.tv_sec += ms / 1000;
    until.tv_nsec += (ms % 1000) * 1'000'000;
    if (until.tv_nsec >= 1'000'000'000) {
        until.tv_sec += 1;
        until.tv_nsec -= 1'000'000'000;
    }
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

void say(const char* line) {
    // Nothing else is safe in a signal handler.
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line, std::strlen(line));
}

// Runs on the main thread, which does nothing else until it returns.
void frozen(int) {
    const int saved = errno;
    say("bench_freeze: the main thread freezes\n");
    sleepMs(freeze.forMs);
    say("bench_freeze: the main thread thaws\n");
    errno = saved;
}

void arm(xcb_window_t window, const char* done) {
    if (armed.exchange(true))
        return;
    std::fprintf(stderr, "bench_freeze: the window 0x%x, %dx%d, %s: the main thread freezes for %ld ms in %ld ms\n",
                 unsigned(window), freeze.width, freeze.height, done, freeze.forMs, freeze.afterMs);
    // The main thread's id is the process's.
    const pid_t process = ::getpid();
    std::thread([process] {
        sleepMs(freeze.afterMs);
        ::syscall(SYS_tgkill, process, process, freezeSignal());
    }).detach();
}

__attribute__((constructor)) void readFreeze() {
    const char* text = std::getenv("NERLO_FREEZE");
    if (!text)
        return;
    char moment[16] = {};
    if (std::sscanf(text, "%dx%d %15s %ld %ld", &freeze.width, &freeze.height, moment, &freeze.afterMs,
                    &freeze.forMs) != 5 ||
        freeze.width <= 0 || freeze.height <= 0 || freeze.afterMs < 0 || freeze.forMs <= 0 ||
        (std::strcmp(moment, "shown") != 0 && std::strcmp(moment, "drawn") != 0)) {
        std::fprintf(stderr,
                     "bench_freeze: NERLO_FREEZE=\"%s\" is not \"<width>x<height> shown|drawn <after ms> <for ms>\"\n",
                     text);
        return;
    }
    freeze.moment = std::strcmp(moment, "shown") == 0 ? Moment::shown : Moment::drawn;
    // Restarted where it can be: the frozen thread's reads and writes go on afterwards as if nothing had come;
    // its event loop's wait returns early, as on any signal, and waits again.
    struct sigaction action {};
    action.sa_handler = frozen;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    freeze.configured = sigaction(freezeSignal(), &action, nullptr) == 0;
}

// The function this library stands in for, from the library that has it: libxcb's own, and libxcb-shm's,
// which Qt's platform plugin brings in with itself, out of this library's sight.
template <typename Function> Function next(const char* library, const char* name) {
    void* handle = ::dlopen(library, RTLD_LAZY);
    void* found = handle ? ::dlsym(handle, name) : nullptr;
    if (!found) {
        std::fprintf(stderr, "bench_freeze: no %s in %s\n", name, library);
        std::abort();
    }
    return reinterpret_cast<Function>(found);
}

// A picture put into the watched window: its first frame is drawn once the server has it.
void drawnInto(xcb_connection_t* connection, xcb_drawable_t drawable) {
    if (drawable == XCB_NONE || drawable != watched.load() || armed.load())
        return;
    xcb_flush(connection);
    arm(drawable, "drawn");
}

} // namespace

extern "C" {

xcb_void_cookie_t xcb_map_window(xcb_connection_t* connection, xcb_window_t window) {
    static const auto real =
        next<xcb_void_cookie_t (*)(xcb_connection_t*, xcb_window_t)>("libxcb.so.1", "xcb_map_window");
    const xcb_void_cookie_t cookie = real(connection, window);
    if (!freeze.configured || armed.load() || watched.load() != XCB_NONE)
        return cookie;
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    const bool chosen = geometry && geometry->width == freeze.width && geometry->height == freeze.height;
    std::free(geometry);
    if (!chosen)
        return cookie;
    if (freeze.moment == Moment::shown)
        arm(window, "mapped");
    else
        watched.store(window);
    return cookie;
}

// Qt's backing store puts its pictures through shared memory, or copies them from a pixmap.
xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t* connection, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                    uint16_t totalWidth, uint16_t totalHeight, uint16_t sourceX, uint16_t sourceY,
                                    uint16_t sourceWidth, uint16_t sourceHeight, int16_t x, int16_t y, uint8_t depth,
                                    uint8_t format, uint8_t sendEvent, uint32_t segment, uint32_t offset) {
    static const auto real = next<xcb_void_cookie_t (*)(
        xcb_connection_t*, xcb_drawable_t, xcb_gcontext_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t,
        int16_t, int16_t, uint8_t, uint8_t, uint8_t, uint32_t, uint32_t)>("libxcb-shm.so.0", "xcb_shm_put_image");
    const xcb_void_cookie_t cookie = real(connection, drawable, gc, totalWidth, totalHeight, sourceX, sourceY,
                                          sourceWidth, sourceHeight, x, y, depth, format, sendEvent, segment, offset);
    drawnInto(connection, drawable);
    return cookie;
}

xcb_void_cookie_t xcb_put_image(xcb_connection_t* connection, uint8_t format, xcb_drawable_t drawable,
                                xcb_gcontext_t gc, uint16_t width, uint16_t height, int16_t x, int16_t y,
                                uint8_t leftPad, uint8_t depth, uint32_t length, const uint8_t* data) {
    static const auto real =
        next<xcb_void_cookie_t (*)(xcb_connection_t*, uint8_t, xcb_drawable_t, xcb_gcontext_t, uint16_t, uint16_t,
                                   int16_t, int16_t, uint8_t, uint8_t, uint32_t, const uint8_t*)>("libxcb.so.1",
                                                                                                  "xcb_put_image");
    const xcb_void_cookie_t cookie =
        real(connection, format, drawable, gc, width, height, x, y, leftPad, depth, length, data);
    drawnInto(connection, drawable);
    return cookie;
}

xcb_void_cookie_t xcb_copy_area(xcb_connection_t* connection, xcb_drawable_t source, xcb_drawable_t destination,
                                xcb_gcontext_t gc, int16_t sourceX, int16_t sourceY, int16_t x, int16_t y,
                                uint16_t width, uint16_t height) {
    static const auto real =
        next<xcb_void_cookie_t (*)(xcb_connection_t*, xcb_drawable_t, xcb_drawable_t, xcb_gcontext_t, int16_t, int16_t,
                                   int16_t, int16_t, uint16_t, uint16_t)>("libxcb.so.1", "xcb_copy_area");
    const xcb_void_cookie_t cookie = real(connection, source, destination, gc, sourceX, sourceY, x, y, width, height);
    drawnInto(connection, destination);
    return cookie;
}

} // extern "C"
