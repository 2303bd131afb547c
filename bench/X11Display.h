#pragma once

#include "bench/Wait.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QThread>
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace Nerlo::Bench {

// Nerlo's popover: this wide, and this high as it maps, before it grows to its page's height.
constexpr int popoverWidth = 320;
constexpr int popoverMappedHeight = 120;

// A window at one look: which it was, where it stood on the screen and what it showed, 32 bits a pixel, row
// after row.
struct Look {
    QRect frame;
    QByteArray pixels;
    xcb_window_t window = XCB_NONE;

    qsizetype stride() const { return pixels.size() / frame.height(); }

    // The pixels that differ from another look at the window, counted up to `limit` (limit + 1 past it, or
    // at another size).
    int differingPixels(const Look& other, int limit) const {
        if (frame.size() != other.frame.size())
            return limit + 1;
        if (pixels == other.pixels)
            return 0;
        int count = 0;
        for (int y = 0; y < frame.height(); ++y) {
            const char* row = pixels.constData() + y * stride();
            const char* otherRow = other.pixels.constData() + y * other.stride();
            for (int x = 0; x < frame.width(); ++x) {
                // The fourth byte of a 24-bit depth's pixel is padding, whatever it holds.
                if (std::memcmp(row + x * 4, otherRow + x * 4, 3) != 0 && ++count > limit)
                    return count;
            }
        }
        return count;
    }

    // Whether the window shows one colour only: mapped, and nothing drawn into it yet.
    bool oneColour() const {
        for (int y = 0; y < frame.height(); ++y) {
            const char* row = pixels.constData() + y * stride();
            for (int x = 0; x < frame.width(); ++x)
                if (std::memcmp(row + x * 4, pixels.constData(), 3) != 0)
                    return false;
        }
        return true;
    }
};

// The X display the benchmarks run on: the tray's selection, the windows of a program, clicks and keys sent
// through XTEST.
class Display {
public:
    Display() : m_c(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(m_c)) {
            std::fprintf(stderr, "no X display\n");
            std::exit(1);
        }
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        xcb_test_get_version_reply_t* version =
            xcb_test_get_version_reply(m_c, xcb_test_get_version(m_c, 2, 2), nullptr);
        if (!version) {
            std::fprintf(stderr, "the X server has no XTEST\n");
            std::exit(1);
        }
        std::free(version);
        m_protocols = atom("WM_PROTOCOLS");
        m_ping = atom("_NET_WM_PING");
    }
    ~Display() { xcb_disconnect(m_c); }

    bool trayOwned() {
        const char name[] = "_NET_SYSTEM_TRAY_S0";
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, sizeof name - 1, name), nullptr);
        xcb_get_selection_owner_reply_t* owner =
            xcb_get_selection_owner_reply(m_c, xcb_get_selection_owner(m_c, atom ? atom->atom : 0), nullptr);
        const bool owned = owner && owner->owner != XCB_NONE;
        std::free(owner);
        std::free(atom);
        return owned;
    }

    // A viewable window of the program's instance name: the docked icon (inside the tray, at most 64 wide)
    // or a top-level of the width asked for. Its frame on the screen.
    std::optional<QRect> find(const QByteArray& instance, std::optional<int> width) {
        const std::optional<Found> found = find(m_root, instance, width, 0);
        return found ? std::optional(found->frame) : std::nullopt;
    }

    // What such a window shows: its frame and its pixels, as the X server holds them. None while the window
    // is not viewable.
    std::optional<Look> look(const QByteArray& instance, int width) {
        const std::optional<Found> found = find(m_root, instance, width, 0);
        if (!found)
            return std::nullopt;
        xcb_get_image_reply_t* image =
            xcb_get_image_reply(m_c,
                                xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, found->window, 0, 0,
                                              uint16_t(found->frame.width()), uint16_t(found->frame.height()), ~0u),
                                nullptr);
        if (!image)
            return std::nullopt;
        Look seen{
            found->frame,
            QByteArray(reinterpret_cast<const char*>(xcb_get_image_data(image)), xcb_get_image_data_length(image)),
            found->window};
        std::free(image);
        if (seen.frame.isEmpty() || seen.pixels.size() % seen.frame.height() != 0 ||
            seen.pixels.size() / seen.frame.height() < qsizetype(seen.frame.width()) * 4)
            return std::nullopt;
        return seen;
    }

    // The top right quarter of the screen, where trayer lays out its icons.
    QRect topRight() const {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        return QRect(screen->width_in_pixels / 2, 0, screen->width_in_pixels / 2, screen->height_in_pixels / 2);
    }

    // The pointer moved there, as a person's hand brings it over what it is about to click.
    void point(QPoint at) {
        xcb_test_fake_input(m_c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, int16_t(at.x()), int16_t(at.y()), 0);
        sync();
    }

    void click(QPoint at) {
        xcb_test_fake_input(m_c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, int16_t(at.x()), int16_t(at.y()), 0);
        xcb_test_fake_input(m_c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(m_c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        sync();
    }

    // Whether the keyboard focus is in a top-level of the program's instance of the width asked for: a key
    // sent before the window manager has given it the focus goes to another window.
    bool focused(const QByteArray& instance, int width) {
        xcb_get_input_focus_reply_t* focus = xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr);
        xcb_window_t window = focus ? focus->focus : XCB_NONE;
        std::free(focus);
        // The focus may rest on a window inside the top-level: look from it up to the root.
        while (window != XCB_NONE && window != XCB_INPUT_FOCUS_POINTER_ROOT && window != m_root) {
            if (instanceName(window) == instance) {
                const std::optional<QRect> frame = frameOf(window);
                if (frame && frame->width() == width)
                    return true;
            }
            xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_c, xcb_query_tree(m_c, window), nullptr);
            window = tree ? tree->parent : XCB_NONE;
            std::free(tree);
        }
        return false;
    }

    // Escape, to the focused window.
    void escape() {
        constexpr uint8_t escapeKeycode = 9;
        xcb_test_fake_input(m_c, XCB_KEY_PRESS, escapeKeycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(m_c, XCB_KEY_RELEASE, escapeKeycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        sync();
    }

    // A key combination as a person presses it, to whatever holds it: the keys down in turn (the modifiers
    // first), then up in the reverse order. The keys by keysym, found on the server's keyboard.
    void pressCombination(std::initializer_list<xcb_keysym_t> keysyms) {
        std::vector<xcb_keycode_t> keycodes;
        for (const xcb_keysym_t keysym : keysyms)
            keycodes.push_back(keycodeOf(keysym));
        for (const xcb_keycode_t keycode : keycodes)
            xcb_test_fake_input(m_c, XCB_KEY_PRESS, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        for (auto keycode = keycodes.rbegin(); keycode != keycodes.rend(); ++keycode)
            xcb_test_fake_input(m_c, XCB_KEY_RELEASE, *keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        sync();
    }

    // Whether the window can be asked if its program's event loop turns: it lists the window manager's ping
    // (_NET_WM_PING) among its protocols, as every window Qt makes does.
    bool answersPings(xcb_window_t window) {
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, window, m_protocols, XCB_ATOM_ATOM, 0, 32), nullptr);
        bool listed = false;
        if (reply && reply->format == 32) {
            const auto* protocols = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            for (int i = 0; i < xcb_get_property_value_length(reply) / 4 && !listed; ++i)
                listed = protocols[i] == m_ping;
        }
        std::free(reply);
        return listed;
    }

    // Pings the window as the window manager does: its program sends the message back to the root window
    // from its event loop, so an answer says that loop turns. A frozen program shows its last picture,
    // drawn and still, and answers nothing until it thaws. Each ping carries a serial of its own where the
    // window manager puts its time, which the answer repeats.
    uint32_t ping(xcb_window_t window) {
        if (!m_hearsAnswers) {
            // The answers go to the root window, for the window manager, which redirects its substructure, and
            // for whoever selects the events named beside that: Qt names the root's structure, the desktop's
            // window-manager conventions (EWMH) its substructure.
            const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
            xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &mask);
            m_hearsAnswers = true;
        }
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = m_protocols;
        message.data.data32[0] = m_ping;
        message.data.data32[1] = ++m_pingSerial;
        message.data.data32[2] = window;
        xcb_send_event(m_c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        xcb_flush(m_c);
        return m_pingSerial;
    }

    // The serials of the pings answered since the last call, in the order the answers came.
    std::vector<uint32_t> takeAnswers() {
        std::vector<uint32_t> answers;
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_c)) {
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
                if (message->type == m_protocols && message->data.data32[0] == m_ping)
                    answers.push_back(message->data.data32[1]);
            }
            // The root's other events, and errors of requests whose replies were not waited for, say nothing.
            std::free(event);
        }
        return answers;
    }

private:
    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    }

    xcb_keycode_t keycodeOf(xcb_keysym_t keysym) {
        const xcb_setup_t* setup = xcb_get_setup(m_c);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
            m_c, xcb_get_keyboard_mapping(m_c, setup->min_keycode, uint8_t(count)), nullptr);
        xcb_keycode_t found = 0;
        if (mapping) {
            const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping);
            const int perKeycode = mapping->keysyms_per_keycode;
            for (int i = 0; i < count * perKeycode && !found; ++i)
                if (symbols[i] == keysym)
                    found = xcb_keycode_t(setup->min_keycode + i / perKeycode);
        }
        std::free(mapping);
        if (!found) {
            std::fprintf(stderr, "no key for the keysym 0x%x on the X server's keyboard\n", unsigned(keysym));
            std::exit(1);
        }
        return found;
    }

    // Returns once the server has handled every request sent before.
    void sync() { std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }

    QByteArray instanceName(xcb_window_t window) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), nullptr);
        QByteArray name;
        if (reply && xcb_get_property_value_length(reply) > 0)
            name = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)));
        std::free(reply);
        return name;
    }

    std::optional<QRect> frameOf(xcb_window_t window) {
        xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, window), nullptr);
        xcb_translate_coordinates_reply_t* origin =
            xcb_translate_coordinates_reply(m_c, xcb_translate_coordinates(m_c, window, m_root, 0, 0), nullptr);
        std::optional<QRect> frame;
        if (geometry && origin)
            frame = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
        std::free(geometry);
        std::free(origin);
        return frame;
    }

    struct Found {
        xcb_window_t window;
        QRect frame;
    };

    std::optional<Found> find(xcb_window_t parent, const QByteArray& instance, std::optional<int> width, int depth) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_c, xcb_query_tree(m_c, parent), nullptr);
        if (!tree)
            return std::nullopt;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        const int count = xcb_query_tree_children_length(tree);
        std::optional<Found> found;
        for (int i = 0; i < count && !found; ++i) {
            xcb_get_window_attributes_reply_t* attributes =
                xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, children[i]), nullptr);
            const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(attributes);
            if (!viewable)
                continue;
            if (instanceName(children[i]) == instance) {
                const std::optional<QRect> frame = frameOf(children[i]);
                if (frame && (width ? frame->width() == *width : frame->width() <= 64))
                    found = Found{children[i], *frame};
            }
            if (!found && depth < 3)
                found = find(children[i], instance, width, depth + 1);
        }
        std::free(tree);
        return found;
    }

    xcb_connection_t* m_c;
    xcb_window_t m_root = 0;
    xcb_atom_t m_protocols = XCB_ATOM_NONE;
    xcb_atom_t m_ping = XCB_ATOM_NONE;
    bool m_hearsAnswers = false;
    // Far from the window manager's own times, which it matches the answers to its pings against.
    uint32_t m_pingSerial = 1u << 30;
};

// What a window must have done before it counts as settled, and how still it must then hold.
struct Settling {
    // A picture it must have left (the page a click leaves).
    std::optional<Look> leaving;
    // A height it must have left (the popover maps short and grows to its page's height).
    std::optional<int> grownFrom;
    // The pixels two looks at a still window may differ in: a text cursor's blink (a 2 px bar at most 32 px
    // high). Anything that moves, grows or slides in changes far more.
    int stillPixels = 64;
};

// A window that a person would act on, and when it came to be so.
struct Settled {
    // From the clock given to the first look at the picture that then held still, or, where the window
    // answered later than that, to its answer.
    double ms;
    Look look;
};

// The pings sent to a window while it is watched, one at each look, and what their answers say of its
// program's event loop. A ping that waits long for its answer finds the loop frozen: the window answers, and
// counts as open, only from that answer on.
class Answering {
public:
    // An answer later than this after its ping was a frozen loop's.
    explicit Answering(double lateMs) : m_lateMs(lateMs) {}

    void ask(Display& display, xcb_window_t window, const QElapsedTimer& since) {
        if (window != m_checked) {
            if (!display.answersPings(window)) {
                std::fprintf(stderr,
                             "the window 0x%x cannot be asked whether it answers: its WM_PROTOCOLS lists "
                             "no _NET_WM_PING\n",
                             unsigned(window));
                std::exit(1);
            }
            // A window gone answers nothing: the pings sent to the one before are forgotten.
            std::erase_if(m_pings, [](const Ping& ping) { return !ping.answeredMs; });
            m_checked = window;
        }
        const uint32_t serial = display.ping(window);
        m_pings.push_back(Ping{serial, msSince(since), std::nullopt});
    }

    void read(Display& display, const QElapsedTimer& since) {
        const std::vector<uint32_t> answers = display.takeAnswers();
        if (answers.empty())
            return;
        const double nowMs = msSince(since);
        for (const uint32_t serial : answers) {
            for (Ping& ping : m_pings) {
                if (ping.serial != serial || ping.answeredMs)
                    continue;
                ping.answeredMs = nowMs;
                if (nowMs - ping.sentMs > m_lateMs)
                    m_answeringSinceMs = nowMs;
            }
        }
    }

    // How long the oldest unanswered ping has waited.
    double silentMs(const QElapsedTimer& since) const {
        for (const Ping& ping : m_pings)
            if (!ping.answeredMs)
                return msSince(since) - ping.sentMs;
        return 0;
    }

    // When the first ping sent at or after `fromMs` came back, once it has.
    std::optional<double> answeredSince(double fromMs) const {
        for (const Ping& ping : m_pings)
            if (ping.sentMs >= fromMs)
                return ping.answeredMs;
        return std::nullopt;
    }

    // The last answer that came late: the window has answered in time from then on.
    double answeringSinceMs() const { return m_answeringSinceMs; }

private:
    static double msSince(const QElapsedTimer& since) { return double(since.nsecsElapsed()) / 1e6; }

    struct Ping {
        uint32_t serial;
        double sentMs;
        std::optional<double> answeredMs;
    };

    double m_lateMs;
    std::vector<Ping> m_pings;
    double m_answeringSinceMs = 0;
    xcb_window_t m_checked = XCB_NONE;
};

// Waits until a person would act on a window, as the end-to-end runs do (tests/e2e/window-usable.py):
// viewable, something drawn in it, holding the keyboard, holding still, its place, size and picture unchanged
// for 0.3 s, longer than a running animation leaves between two frames even when Nerlo is starved, and
// answering. A frozen window holds still too, drawn, half-grown or not drawn at all, so the window is pinged
// at each look from its first viewable one, and counts only once it has answered a ping sent after its
// picture settled and none has waited longer than the hold. It is watched for a second at least after it
// became viewable, about when a person who saw it open first acts on it: a window that freezes then, its
// picture already still, is no more open to that person than one that never drew.
inline Settled waitSettled(Display& display, const QByteArray& instance, int width, const QElapsedTimer& since,
                           const Settling& settling = {}) {
    constexpr double holdMs = 300;
    constexpr double watchMs = 1000;
    // A look reads the whole window from the X server, which may share a core with Nerlo: a few a frame are
    // enough to see it change.
    constexpr qint64 lookIntervalNs = 20'000'000;
    const int still = settling.stillPixels;
    std::optional<Look> last;
    double heldSinceMs = 0;
    std::optional<double> viewableSinceMs;
    Answering answering(holdMs);
    QByteArray missing = "nothing read yet";
    QElapsedTimer looked;
    const QByteArray what = "a window " + QByteArray::number(width) + " wide to settle";
    waitMs(
        what.constData(),
        [&] {
            // Read between looks too: an answer counts from when it came.
            answering.read(display, since);
            if (looked.isValid() && looked.nsecsElapsed() < lookIntervalNs)
                return false;
            looked.start();
            const double nowMs = double(since.nsecsElapsed()) / 1e6;
            std::optional<Look> seen = display.look(instance, width);
            if (seen) {
                answering.ask(display, seen->window, since);
                viewableSinceMs = viewableSinceMs.value_or(nowMs);
            }
            if (!seen)
                missing = "it is not viewable";
            else if (seen->frame.height() == settling.grownFrom)
                missing = "it has not left the height it mapped at";
            else if (settling.leaving && seen->differingPixels(*settling.leaving, still) <= still)
                missing = "it shows what it showed before";
            else if (seen->oneColour())
                missing = "it shows one colour only, nothing drawn";
            else if (!display.focused(instance, width))
                missing = "it does not hold the focus";
            else
                missing.clear();
            if (!missing.isEmpty()) {
                last.reset();
                return false;
            }
            if (!last || last->frame != seen->frame || last->differingPixels(*seen, still) > still)
                heldSinceMs = nowMs;
            last = std::move(seen);
            if (nowMs - heldSinceMs < holdMs)
                missing = "its picture has not held still for long";
            else if (const double silentMs = answering.silentMs(since); silentMs > holdMs)
                missing = "it has not answered a ping for " + QByteArray::number(silentMs, 'f', 0) +
                          " ms: its event loop does not turn";
            else if (!answering.answeredSince(heldSinceMs))
                missing = "it has not answered since its picture held still";
            else if (nowMs - *viewableSinceMs < watchMs)
                missing = "it has not been watched for long";
            return missing.isEmpty();
        },
        [&] { return missing.constData(); });
    const double openedMs =
        std::max({heldSinceMs, *answering.answeredSince(heldSinceMs), answering.answeringSinceMs()});
    return Settled{openedMs, *last};
}

// trayer, an XEmbed tray along the top edge at the right, for as long as it lives.
class Trayer {
public:
    explicit Trayer(Display& display) {
        m_process.start(QStringLiteral("trayer"),
                        {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                         QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("request")});
        waitMs("trayer", [&] { return display.trayOwned(); });
    }
    ~Trayer() {
        m_process.terminate();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
};

} // namespace Nerlo::Bench
