#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace Nerlo::Bench {

// Polls until the condition holds; the time it took in ms. A wait that has lasted long says so once, so a run
// that hangs names what it waits for. What the benchmarks wait for (a program's start, its icon docking, a
// window opening or closing after a click or a key) comes within seconds even on a loaded machine: after
// 45 s it is taken for never coming, and the run fails with what it waited for, within a minute rather than
// at the test's time-out. Ending here leaves the programs started to end with the display and the bus.
template <typename Condition> double waitMs(const char* what, Condition condition) {
    QElapsedTimer clock;
    clock.start();
    bool told = false;
    while (!condition()) {
        if (!told && clock.elapsed() > 20000) {
            std::fprintf(stderr, "still waiting for %s after 20 s\n", what);
            told = true;
        }
        if (clock.elapsed() > 45000) {
            std::fprintf(stderr, "gave up waiting for %s after 45 s\n", what);
            std::exit(1);
        }
        QThread::usleep(250);
    }
    return double(clock.nsecsElapsed()) / 1e6;
}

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
        return find(m_root, instance, width, 0);
    }

    // The top right quarter of the screen, where trayer lays out its icons.
    QRect topRight() const {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        return QRect(screen->width_in_pixels / 2, 0, screen->width_in_pixels / 2, screen->height_in_pixels / 2);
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

private:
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

    std::optional<QRect> find(xcb_window_t parent, const QByteArray& instance, std::optional<int> width, int depth) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_c, xcb_query_tree(m_c, parent), nullptr);
        if (!tree)
            return std::nullopt;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        const int count = xcb_query_tree_children_length(tree);
        std::optional<QRect> found;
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
                    found = frame;
            }
            if (!found && depth < 3)
                found = find(children[i], instance, width, depth + 1);
        }
        std::free(tree);
        return found;
    }

    xcb_connection_t* m_c;
    xcb_window_t m_root = 0;
};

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
