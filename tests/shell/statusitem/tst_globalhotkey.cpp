#include "FakePortalProcess.h"
#include "FakeTime.h"
#include "LogCapture.h"
#include "TestMain.h"
#include "app/shell/statusitem/GlobalHotkey.h"
#include "platform/core/LocalizedBundle.h"
#include "platform/hotkeys/GlobalShortcutsPortal.h"
#include "platform/hotkeys/X11HotKeys.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QProcess>
#include <QtTest>
#include <cstdlib>
#include <dlfcn.h>
#include <memory>
#include <utility>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

using namespace Nerlo;

namespace {

using Nerlo::Testing::patience;

bool xdotool(const QStringList& arguments) {
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

bool press(const QString& keys) {
    return xdotool({QStringLiteral("key"), keys});
}

// Key codes to press, in order, and release again, the next time Nerlo reads the modifier map (below).
QList<quint8> pressWhileTheModifiersAreRead;

} // namespace

// Nerlo reads the modifier map whenever the keyboard changes. Standing in for libxcb's function, this sends
// the presses a test asked for on Nerlo's own connection from inside that read: the server takes them after
// everything Nerlo sent before the read and before anything it sends after, so they land in the middle of
// Nerlo's work on the change, every time, however busy the machine.
extern "C" xcb_get_modifier_mapping_reply_t*
xcb_get_modifier_mapping_reply(xcb_connection_t* c, xcb_get_modifier_mapping_cookie_t cookie, xcb_generic_error_t** e) {
    using Reader = xcb_get_modifier_mapping_reply_t* (*)(xcb_connection_t*, xcb_get_modifier_mapping_cookie_t,
                                                         xcb_generic_error_t**);
    static const auto libxcb = reinterpret_cast<Reader>(dlsym(RTLD_NEXT, "xcb_get_modifier_mapping_reply"));
    const QList<quint8> keys = std::exchange(pressWhileTheModifiersAreRead, {});
    for (quint8 key : keys)
        xcb_test_fake_input(c, XCB_KEY_PRESS, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    for (auto key = keys.crbegin(); key != keys.crend(); ++key)
        xcb_test_fake_input(c, XCB_KEY_RELEASE, *key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    return libxcb(c, cookie, e);
}

namespace {

// Another X client on its own connection, holding a combination on the root window.
class OtherClient {
public:
    OtherClient() {
        m_c = xcb_connect(nullptr, nullptr);
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        m_symbols = xcb_key_symbols_alloc(m_c);
    }
    ~OtherClient() {
        xcb_key_symbols_free(m_symbols);
        xcb_disconnect(m_c);
    }
    // True when the server granted the grab.
    bool grab(quint32 keysym, quint16 modifiers) {
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(m_symbols, keysym);
        const xcb_keycode_t code = codes ? codes[0] : 0;
        std::free(codes);
        xcb_generic_error_t* error = xcb_request_check(
            m_c, xcb_grab_key_checked(m_c, 0, m_root, modifiers, code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        std::free(error);
        return !error;
    }

    // Lets the combination go again, and waits until the server has.
    void ungrab(quint32 keysym, quint16 modifiers) {
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(m_symbols, keysym);
        const xcb_keycode_t code = codes ? codes[0] : 0;
        std::free(codes);
        std::free(xcb_request_check(m_c, xcb_ungrab_key_checked(m_c, code, m_root, modifiers)));
    }

    quint8 keycodeOf(quint32 keysym) {
        xcb_key_symbols_free(m_symbols);
        m_symbols = xcb_key_symbols_alloc(m_c);
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(m_symbols, keysym);
        const quint8 code = codes ? codes[0] : 0;
        std::free(codes);
        return code;
    }
    // A key code the layout leaves empty.
    quint8 spareKeycode() {
        const xcb_setup_t* setup = xcb_get_setup(m_c);
        for (int code = setup->max_keycode; code > setup->min_keycode; --code)
            if (xcb_key_symbols_get_keysym(m_symbols, xcb_keycode_t(code), 0) == 0)
                return quint8(code);
        return 0;
    }
    void setKeysym(quint8 keycode, quint32 lower, quint32 upper) {
        const xcb_keysym_t syms[] = {lower, upper};
        xcb_change_keyboard_mapping(m_c, 1, keycode, 2, syms);
        xcb_flush(m_c);
    }

private:
    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_root = 0;
    xcb_key_symbols_t* m_symbols = nullptr;
};

} // namespace

// Nerlo's two keys on a real X server (with-x11-session.sh), pressed with xdotool as from another program.
class GlobalHotkeyTest : public QObject {
    Q_OBJECT

private:
    // The portal's patience runs on these and never ends unless a test means the portal to be slow: a loaded
    // machine may keep any portal waiting that long, which is not what the other tests are about.
    Testing::FakeMonotonicClock m_clock;
    Testing::FakeTimerFactory m_timers{m_clock};
    // Declared after the timers, so that it goes first.
    std::unique_ptr<GlobalHotkey> m_hotkey;
    int m_toggles = 0;
    int m_logs = 0;

    void registerBoth() {
        m_hotkey = std::make_unique<GlobalHotkey>();
        registerBothOn(*m_hotkey);
    }

    // Whether Nerlo holds Ctrl+Alt+L as an X11 grab: another client cannot have it then.
    static bool logKeyIsGrabbed() {
        const HotkeyCombination log = GlobalHotkey::logCombination();
        OtherClient other;
        if (!other.grab(log.keysym, log.modifiers))
            return true;
        other.ungrab(log.keysym, log.modifiers);
        return false;
    }

    // One press of Ctrl+Alt+L as a Wayland desktop may deliver it: to its portal's sessions, which report it
    // where the portal holds the shortcut, and through XWayland to whoever grabbed the keys.
    static bool pressLogKeyEverywhere(Testing::FakePortalProcess& portal) {
        const QString id = GlobalHotkey::logCombination().shortcutId;
        return portal.control(QStringLiteral("Activate"), {QString(), id}).type() == QDBusMessage::ReplyMessage &&
               portal.control(QStringLiteral("Deactivate"), {QString(), id}).type() == QDBusMessage::ReplyMessage &&
               press(QStringLiteral("ctrl+alt+l"));
    }

    void registerBothOn(GlobalHotkey& hotkey) {
        m_toggles = m_logs = 0;
        QVERIFY(hotkey.registerHotkey(GlobalHotkey::toggleCombination(), GlobalHotkey::togglePopover,
                                      [this] { ++m_toggles; }));
        QVERIFY(
            hotkey.registerHotkey(GlobalHotkey::logCombination(), GlobalHotkey::logFirstPinned, [this] { ++m_logs; }));
    }

private Q_SLOTS:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

    void cleanup() {
        m_hotkey.reset();
        LocalizedBundle::shared().setLanguageOverride(QString());
    }

    void eachKeyRunsItsOwnHandler_data() {
        QTest::addColumn<QString>("lock");
        QTest::newRow("no lock") << QString();
        QTest::newRow("NumLock on") << QStringLiteral("Num_Lock");
        QTest::newRow("CapsLock on") << QStringLiteral("Caps_Lock");
    }

    void eachKeyRunsItsOwnHandler() {
        QFETCH(QString, lock);
        registerBoth();
        if (!lock.isEmpty())
            QVERIFY(press(lock));
        QVERIFY(press(QStringLiteral("ctrl+alt+w")));
        QTRY_COMPARE_WITH_TIMEOUT(m_toggles, 1, patience);
        QVERIFY(press(QStringLiteral("ctrl+alt+w")));
        QTRY_COMPARE_WITH_TIMEOUT(m_toggles, 2, patience);
        QVERIFY(press(QStringLiteral("ctrl+alt+l")));
        QTRY_COMPARE_WITH_TIMEOUT(m_logs, 1, patience);
        QCOMPARE(m_toggles, 2);
        if (!lock.isEmpty())
            QVERIFY(press(lock));
    }

    void otherModifiersAreNotTheCombination() {
        registerBoth();
        QVERIFY(press(QStringLiteral("ctrl+w")));
        QVERIFY(press(QStringLiteral("ctrl+alt+shift+w")));
        QVERIFY(press(QStringLiteral("ctrl+alt+l")));
        // The L press arrives after the others: once it is here, they were seen and ignored.
        QTRY_COMPARE_WITH_TIMEOUT(m_logs, 1, patience);
        QCOMPARE(m_toggles, 0);
    }

    void heldKeyLogsOnce() {
        registerBoth();
        // Held, pressed again and released: one drink. (The server's own timed repeats are not provoked here.)
        QVERIFY(xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl+alt+l"), QStringLiteral("keydown"),
                         QStringLiteral("l"), QStringLiteral("keydown"), QStringLiteral("l"), QStringLiteral("keyup"),
                         QStringLiteral("l"), QStringLiteral("keyup"), QStringLiteral("ctrl+alt")}));
        QVERIFY(press(QStringLiteral("ctrl+alt+w")));
        QTRY_COMPARE_WITH_TIMEOUT(m_toggles, 1, patience);
        QCOMPARE(m_logs, 1);
    }

    void combinationHeldElsewhereIsReportedAndTheOtherStillWorks() {
        OtherClient other;
        QVERIFY(other.grab(GlobalHotkey::toggleCombination().keysym, GlobalHotkey::toggleCombination().modifiers));
        Testing::LogCapture log;
        GlobalHotkey hotkey;
        int logs = 0;
        int toggles = 0;
        QVERIFY(
            !hotkey.registerHotkey(GlobalHotkey::toggleCombination(), GlobalHotkey::togglePopover, [&] { ++toggles; }));
        QCOMPARE(log.matching(QStringLiteral("Ctrl+Alt+W")).size(), 1);
        QVERIFY(hotkey.registerHotkey(GlobalHotkey::logCombination(), GlobalHotkey::logFirstPinned, [&] { ++logs; }));
        QVERIFY(press(QStringLiteral("ctrl+alt+l")));
        QTRY_COMPARE_WITH_TIMEOUT(logs, 1, patience);
        QCOMPARE(toggles, 0);
    }

    void everythingIsReleasedWithTheObject() {
        registerBoth();
        OtherClient other;
        QVERIFY(!other.grab(GlobalHotkey::logCombination().keysym, GlobalHotkey::logCombination().modifiers));
        m_hotkey.reset();
        QVERIFY(other.grab(GlobalHotkey::logCombination().keysym, GlobalHotkey::logCombination().modifiers));
        // With NumLock too: every variant went.
        QVERIFY(other.grab(GlobalHotkey::logCombination().keysym,
                           GlobalHotkey::logCombination().modifiers | XCB_MOD_MASK_2));
    }

    void keyMovedByAMappingChangeIsGrabbedAgain() {
        registerBoth();
        OtherClient other;
        const quint32 w = GlobalHotkey::toggleCombination().keysym;
        const quint8 own = other.keycodeOf(w);
        const quint8 spare = other.spareKeycode();
        QVERIFY(own && spare);
        // "w" moves to a key that had nothing; its old key now types "y".
        other.setKeysym(spare, w, 0x57);
        other.setKeysym(own, 0x79, 0x59);
        const auto restore = qScopeGuard([&] {
            other.setKeysym(own, w, 0x57);
            other.setKeysym(spare, 0, 0);
        });
        QCOMPARE(other.keycodeOf(w), spare);
        // Nerlo grabs again only once it has read the change; a press before that reaches no one.
        QTRY_VERIFY_WITH_TIMEOUT((press(QStringLiteral("ctrl+alt+w")), m_toggles > 0), patience);
        // The loop may have pressed again before the first press counted. Events arrive in order: once this
        // press is in, those are too, and none reaches the next test's counts.
        QVERIFY(press(QStringLiteral("ctrl+alt+l")));
        QTRY_COMPARE_WITH_TIMEOUT(m_logs, 1, patience);
        // The old key is free again for others.
        QVERIFY(other.grab(0x79, GlobalHotkey::toggleCombination().modifiers));
    }

    // The server reports a switch between two keyboards (another device typing, xdotool's first key) as a
    // change of the keyboard, as it does a new layout. A press of a combination while Nerlo takes the change in
    // still reaches it.
    void aPressWhileTheKeyboardChangesCounts() {
        registerBoth();
        OtherClient other;
        const quint8 spare = other.spareKeycode();
        const quint8 control = other.keycodeOf(0xffe3); // Control_L
        const quint8 alt = other.keycodeOf(0xffe9);     // Alt_L
        const quint8 l = other.keycodeOf(GlobalHotkey::logCombination().keysym);
        QVERIFY(spare && control && alt && l);
        pressWhileTheModifiersAreRead = {control, alt, l};
        // A key that had nothing types F20 now: the keyboard changes, and W and L stay where they were.
        other.setKeysym(spare, 0xffd1, 0);
        const auto restore = qScopeGuard([&] {
            pressWhileTheModifiersAreRead.clear();
            other.setKeysym(spare, 0, 0);
        });
        QTRY_VERIFY_WITH_TIMEOUT(pressWhileTheModifiersAreRead.isEmpty(), patience);
        QTRY_COMPARE_WITH_TIMEOUT(m_logs, 1, patience);
        QCOMPARE(m_toggles, 0);
    }

    // On a Wayland session the desktop binds the keys: nothing is grabbed, and its presses run the handlers.
    void onWaylandThePortalBindsTheKeysInTheInterfaceLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("asked");
        QTest::newRow("English") << QStringLiteral("en")
                                 << QStringList{
                                        QStringLiteral("toggle-popover|Show or hide Nerlo’s tray window|CTRL+ALT+w"),
                                        QStringLiteral("log-first-pinned-drink|Log the first pinned drink in Nerlo|"
                                                       "CTRL+ALT+l")};
        QTest::newRow("German") << QStringLiteral("de")
                                << QStringList{QStringLiteral("toggle-popover|Nerlos Fenster im Infobereich ein- oder "
                                                              "ausblenden|CTRL+ALT+w"),
                                               QStringLiteral("log-first-pinned-drink|Das erste angeheftete Getränk "
                                                              "in Nerlo eintragen|CTRL+ALT+l")};
    }

    void onWaylandThePortalBindsTheKeysInTheInterfaceLanguage() {
        QFETCH(QString, language);
        QFETCH(QStringList, asked);
        LocalizedBundle::shared().setLanguageOverride(language);
        Testing::FakePortalProcess portal;
        QVERIFY(portal.start());
        m_hotkey =
            std::make_unique<GlobalHotkey>(GlobalHotkey::Session::wayland, QDBusConnection::sessionBus(), m_timers);
        QSignalSpy triggers(m_hotkey.get(), &GlobalHotkey::triggersChanged);
        registerBothOn(*m_hotkey);
        QVERIFY(triggers.wait(patience));
        QCOMPARE(portal.texts(QStringLiteral("BoundShortcuts")), asked);
        QCOMPARE(m_hotkey->trigger(GlobalHotkey::togglePopover), QStringLiteral("Ctrl+Alt+W"));
        QCOMPARE(m_hotkey->trigger(GlobalHotkey::logFirstPinned), QStringLiteral("Ctrl+Alt+L"));

        // No X11 grab stands in the way of other programs.
        OtherClient other;
        QVERIFY(other.grab(GlobalHotkey::logCombination().keysym, GlobalHotkey::logCombination().modifiers));

        portal.control(QStringLiteral("Activate"), {QString(), GlobalHotkey::logCombination().shortcutId});
        QTRY_COMPARE_WITH_TIMEOUT(m_logs, 1, patience);
        portal.control(QStringLiteral("Activate"), {QString(), GlobalHotkey::toggleCombination().shortcutId});
        QTRY_COMPARE_WITH_TIMEOUT(m_toggles, 1, patience);
        QCOMPARE(m_logs, 1);
    }

    void onWaylandWithoutThePortalsShortcutsTheKeysAreGrabbed_data() {
        QTest::addColumn<bool>("portalRuns");
        QTest::newRow("no portal") << false;
        QTest::newRow("a portal without global shortcuts") << true;
    }

    void onWaylandWithoutThePortalsShortcutsTheKeysAreGrabbed() {
        QFETCH(bool, portalRuns);
        Testing::FakePortalProcess portal;
        if (portalRuns)
            QVERIFY(portal.start({QStringLiteral("--no-global-shortcuts")}));
        Testing::LogCapture log;
        m_hotkey =
            std::make_unique<GlobalHotkey>(GlobalHotkey::Session::wayland, QDBusConnection::sessionBus(), m_timers);
        QSignalSpy triggers(m_hotkey.get(), &GlobalHotkey::triggersChanged);
        registerBothOn(*m_hotkey);
        QTRY_COMPARE_WITH_TIMEOUT(triggers.count(), 2, patience);
        QCOMPARE(m_hotkey->trigger(GlobalHotkey::logFirstPinned), QStringLiteral("Ctrl+Alt+L"));
        QCOMPARE(log.matching(QStringLiteral("the hot keys are X11 grabs")).size(), 1);
        QVERIFY(press(QStringLiteral("ctrl+alt+l")));
        QTRY_COMPARE_WITH_TIMEOUT(m_logs, 1, patience);
    }

    // The portal restarts with or without global shortcuts, again and again: one path delivers each press,
    // the portal's binding whenever it has one and the X11 grabs in between, and the keys shown are that path's.
    void acrossPortalRestartsOnePathDeliversTheKeys() {
        Testing::FakePortalProcess portal;
        QVERIFY(portal.start());
        Testing::LogCapture log;
        m_hotkey =
            std::make_unique<GlobalHotkey>(GlobalHotkey::Session::wayland, QDBusConnection::sessionBus(), m_timers);
        QSignalSpy triggers(m_hotkey.get(), &GlobalHotkey::triggersChanged);
        registerBothOn(*m_hotkey);
        QVERIFY(triggers.wait(patience));
        QVERIFY(!logKeyIsGrabbed());
        QVERIFY(pressLogKeyEverywhere(portal));
        QTRY_COMPARE_WITH_TIMEOUT(m_logs, 1, patience);

        for (int restart = 1; restart <= 2; ++restart) {
            portal.stop();
            QVERIFY(portal.start({QStringLiteral("--no-global-shortcuts")}));
            QTRY_COMPARE_WITH_TIMEOUT(log.matching(QStringLiteral("binds no global shortcuts")).size(), restart,
                                      patience);
            QVERIFY(logKeyIsGrabbed());
            QCOMPARE(m_hotkey->trigger(GlobalHotkey::logFirstPinned), QStringLiteral("Ctrl+Alt+L"));
            QVERIFY(pressLogKeyEverywhere(portal));
            QTRY_COMPARE_WITH_TIMEOUT(m_logs, 1 + restart, patience);
        }

        triggers.clear();
        portal.stop();
        QVERIFY(portal.start());
        QTRY_VERIFY_WITH_TIMEOUT(!triggers.isEmpty(), patience);
        QVERIFY(!logKeyIsGrabbed());
        QVERIFY(pressLogKeyEverywhere(portal));
        QTRY_COMPARE_WITH_TIMEOUT(m_logs, 4, patience);
        // The keys shown follow the desktop again.
        portal.control(QStringLiteral("ChangeTrigger"),
                       {GlobalHotkey::logCombination().shortcutId, QStringLiteral("Meta+L")});
        QTRY_COMPARE_WITH_TIMEOUT(m_hotkey->trigger(GlobalHotkey::logFirstPinned), QStringLiteral("Meta+L"), patience);
        QCOMPARE(m_logs, 4);
        QCOMPARE(m_toggles, 0);
    }

    // The desktop's portal is a front end over a back end of the desktop's, and the front end may restart
    // alone: the back end still holds the session Nerlo had, and refuses another at the same place. The
    // keys come back to the portal, and one press logs one drink.
    void afterThePortalsFrontEndRestartsAlonePressesLogOnce_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("a back end that binds on request") << QStringList();
        QTest::newRow("a back end that binds with the session") << QStringList{QStringLiteral("--binds-with-session")};
    }

    void afterThePortalsFrontEndRestartsAlonePressesLogOnce() {
        QFETCH(QStringList, arguments);
        Testing::FakePortalProcess portal;
        QVERIFY(portal.start(arguments));
        m_hotkey =
            std::make_unique<GlobalHotkey>(GlobalHotkey::Session::wayland, QDBusConnection::sessionBus(), m_timers);
        QSignalSpy triggers(m_hotkey.get(), &GlobalHotkey::triggersChanged);
        registerBothOn(*m_hotkey);
        QVERIFY(triggers.wait(patience));
        QVERIFY(pressLogKeyEverywhere(portal));
        QTRY_COMPARE_WITH_TIMEOUT(m_logs, 1, patience);

        for (int restart = 1; restart <= 2; ++restart) {
            triggers.clear();
            QVERIFY(portal.restartFrontEnd());
            QTRY_VERIFY_WITH_TIMEOUT(!triggers.isEmpty(), patience);
            QVERIFY(!logKeyIsGrabbed());
            QCOMPARE(m_hotkey->trigger(GlobalHotkey::logFirstPinned), QStringLiteral("Ctrl+Alt+L"));
            QCOMPARE(portal.texts(QStringLiteral("Sessions")).size(), 1);
            QVERIFY(pressLogKeyEverywhere(portal));
            QTRY_COMPARE_WITH_TIMEOUT(m_logs, 1 + restart, patience);
        }
        // A press of the other key after the last one: once it is in, nothing of the last press is still on
        // its way.
        portal.control(QStringLiteral("Activate"), {QString(), GlobalHotkey::toggleCombination().shortcutId});
        QTRY_COMPARE_WITH_TIMEOUT(m_toggles, 1, patience);
        QCOMPARE(m_logs, 3);
    }

    // No portal at the start: the grabs stand in, and a portal that comes later takes the keys from them.
    void aPortalThatComesLaterTakesTheKeys() {
        Testing::LogCapture log;
        m_hotkey =
            std::make_unique<GlobalHotkey>(GlobalHotkey::Session::wayland, QDBusConnection::sessionBus(), m_timers);
        QSignalSpy triggers(m_hotkey.get(), &GlobalHotkey::triggersChanged);
        registerBothOn(*m_hotkey);
        QTRY_COMPARE_WITH_TIMEOUT(log.matching(QStringLiteral("the hot keys are X11 grabs")).size(), 1, patience);
        QVERIFY(logKeyIsGrabbed());

        triggers.clear();
        Testing::FakePortalProcess portal;
        QVERIFY(portal.start());
        QTRY_COMPARE_WITH_TIMEOUT(portal.texts(QStringLiteral("BoundShortcuts")).size(), 2, patience);
        QTRY_VERIFY_WITH_TIMEOUT(!triggers.isEmpty(), patience);
        QVERIFY(!logKeyIsGrabbed());
        QVERIFY(pressLogKeyEverywhere(portal));
        portal.control(QStringLiteral("Activate"), {QString(), GlobalHotkey::toggleCombination().shortcutId});
        QTRY_COMPARE_WITH_TIMEOUT(m_toggles, 1, patience);
        QCOMPARE(m_logs, 1);
    }

    // The grabs hold the keys while a portal that came back makes its session and lists what it binds: a
    // press then reaches Nerlo once, though both could deliver it.
    void whileThePortalsNewSessionIsNotBoundYetOnePathDelivers() {
        Testing::FakePortalProcess portal;
        QVERIFY(portal.start({QStringLiteral("--no-global-shortcuts")}));
        Testing::LogCapture log;
        m_hotkey =
            std::make_unique<GlobalHotkey>(GlobalHotkey::Session::wayland, QDBusConnection::sessionBus(), m_timers);
        registerBothOn(*m_hotkey);
        QTRY_COMPARE_WITH_TIMEOUT(log.matching(QStringLiteral("the hot keys are X11 grabs")).size(), 1, patience);

        portal.stop();
        QVERIFY(portal.start({QStringLiteral("--binds-with-session"), QStringLiteral("--hold-listings")}));
        QTRY_VERIFY_WITH_TIMEOUT(portal.texts(QStringLiteral("Calls")).contains(QStringLiteral("ListShortcuts")),
                                 patience);
        QCOMPARE(portal.texts(QStringLiteral("Sessions")).size(), 1);
        QVERIFY(logKeyIsGrabbed());
        QVERIFY(pressLogKeyEverywhere(portal));
        // The toggle key through the grabs, after both of the log key's deliveries were sent.
        QVERIFY(press(QStringLiteral("ctrl+alt+w")));
        QTRY_COMPARE_WITH_TIMEOUT(m_toggles, 1, patience);
        QCOMPARE(m_logs, 1);

        // Once the portal holds the keys, it alone delivers them.
        QSignalSpy triggers(m_hotkey.get(), &GlobalHotkey::triggersChanged);
        portal.control(QStringLiteral("HoldListings"), {false});
        QVERIFY(triggers.wait(patience));
        QVERIFY(!logKeyIsGrabbed());
        QVERIFY(pressLogKeyEverywhere(portal));
        portal.control(QStringLiteral("Activate"), {QString(), GlobalHotkey::toggleCombination().shortcutId});
        QTRY_COMPARE_WITH_TIMEOUT(m_toggles, 2, patience);
        QCOMPARE(m_logs, 2);
    }

    // The portal keeps Nerlo waiting, as just after login, for its first answer or for the Response to a
    // request it took: the grabs hold the keys once it has taken too long, and its answer, however late, takes
    // them over. Each change is said once, and each press is delivered once.
    void aSlowPortalLeavesTheKeysToTheGrabsUntilItAnswers_data() {
        QTest::addColumn<QString>("hold");
        QTest::newRow("no answer at all") << QStringLiteral("HoldAnswers");
        QTest::newRow("a request taken and not answered") << QStringLiteral("HoldResponses");
    }

    void aSlowPortalLeavesTheKeysToTheGrabsUntilItAnswers() {
        QFETCH(QString, hold);
        const QString waiting = QStringLiteral("has not answered");
        const QString takenOver = QStringLiteral("they are no longer X11 grabs");
        Testing::FakePortalProcess portal;
        QVERIFY(portal.start());
        QCOMPARE(portal.control(hold, {true}).type(), QDBusMessage::ReplyMessage);
        Testing::LogCapture log;
        Testing::FakeMonotonicClock clock;
        Testing::FakeTimerFactory timers(clock);
        // Declared after the timers it is built on, so that it goes first however the function ends.
        GlobalHotkey hotkey(GlobalHotkey::Session::wayland, QDBusConnection::sessionBus(), timers);
        registerBothOn(hotkey);
        QTRY_VERIFY_WITH_TIMEOUT(!timers.activeTimers().empty(), patience);
        if (hold == QLatin1String("HoldResponses"))
            QTRY_VERIFY_WITH_TIMEOUT(portal.texts(QStringLiteral("Calls")).contains(QStringLiteral("CreateSession")),
                                     patience);
        QVERIFY(!logKeyIsGrabbed());

        timers.advance(GlobalShortcutsPortal::patience);
        QVERIFY(logKeyIsGrabbed());
        QCOMPARE(hotkey.trigger(GlobalHotkey::logFirstPinned), QStringLiteral("Ctrl+Alt+L"));
        QCOMPARE(log.matching(waiting).size(), 1);
        QVERIFY(pressLogKeyEverywhere(portal));
        QTRY_COMPARE_WITH_TIMEOUT(m_logs, 1, patience);

        QCOMPARE(portal.control(hold, {false}).type(), QDBusMessage::ReplyMessage);
        QTRY_COMPARE_WITH_TIMEOUT(log.matching(takenOver).size(), 1, patience);
        QVERIFY(!logKeyIsGrabbed());
        QVERIFY(pressLogKeyEverywhere(portal));
        // The toggle key after the log key's press: once it is in, nothing of that press is still on its way.
        portal.control(QStringLiteral("Activate"), {QString(), GlobalHotkey::toggleCombination().shortcutId});
        QTRY_COMPARE_WITH_TIMEOUT(m_toggles, 1, patience);
        QCOMPARE(m_logs, 2);
        QCOMPARE(log.matching(waiting).size(), 1);
        QCOMPARE(log.matching(takenOver).size(), 1);
    }

    // The portal that held the keys leaves the bus, and one that comes back goes before it binds them: the
    // keys are off all that while, which the log says once; they are said off again only after they were on.
    void keysOffWithoutAPortalAreSaidOnce() {
        const QString off = QStringLiteral("the hot keys are off");
        Testing::FakePortalProcess portal;
        QVERIFY(portal.start());
        Testing::LogCapture log;
        m_hotkey =
            std::make_unique<GlobalHotkey>(GlobalHotkey::Session::wayland, QDBusConnection::sessionBus(), m_timers);
        QSignalSpy triggers(m_hotkey.get(), &GlobalHotkey::triggersChanged);
        registerBothOn(*m_hotkey);
        QVERIFY(triggers.wait(patience));

        portal.stop();
        QTRY_COMPARE_WITH_TIMEOUT(log.matching(off).size(), 1, patience);
        QCOMPARE(log.matching(off).first(),
                 QStringLiteral("studio.quendrel.Nerlo.lifecycle: No desktop portal is on the bus: the hot keys are "
                                "off until one comes back"));
        for (int attempt = 1; attempt <= 2; ++attempt) {
            QVERIFY(portal.start({QStringLiteral("--hold-listings")}));
            QTRY_VERIFY_WITH_TIMEOUT(portal.texts(QStringLiteral("Calls")).contains(QStringLiteral("ListShortcuts")),
                                     patience);
            portal.stop();
        }

        triggers.clear();
        QVERIFY(portal.start());
        QTRY_VERIFY_WITH_TIMEOUT(!triggers.isEmpty(), patience);
        QCOMPARE(log.matching(off).size(), 1);
        portal.stop();
        QTRY_COMPARE_WITH_TIMEOUT(log.matching(off).size(), 2, patience);
        QVERIFY(!logKeyIsGrabbed());
    }

    // The user said no: Nerlo carries on without the keys, says so once and asks no more.
    void onWaylandARefusedBindingLeavesTheKeysOff() {
        Testing::FakePortalProcess portal;
        QVERIFY(portal.start());
        QCOMPARE(portal.control(QStringLiteral("SetBindResponse"), {1u}).type(), QDBusMessage::ReplyMessage);
        Testing::LogCapture log;
        m_hotkey =
            std::make_unique<GlobalHotkey>(GlobalHotkey::Session::wayland, QDBusConnection::sessionBus(), m_timers);
        registerBothOn(*m_hotkey);
        QTRY_COMPARE_WITH_TIMEOUT(log.matching(QStringLiteral("did not bind the hot keys")).size(), 1, patience);
        QCOMPARE(log.matching(QStringLiteral("did not bind the hot keys")).first(),
                 QStringLiteral("studio.quendrel.Nerlo.lifecycle: The desktop did not bind the hot keys (the user "
                                "declined): Nerlo runs without them"));
        QVERIFY(m_hotkey->trigger(GlobalHotkey::logFirstPinned).isEmpty());
        OtherClient other;
        QVERIFY(other.grab(GlobalHotkey::logCombination().keysym, GlobalHotkey::logCombination().modifiers));
        QCOMPARE(portal.texts(QStringLiteral("Calls")).count(QStringLiteral("BindShortcuts")), 1);
        QCoreApplication::processEvents();
        QCOMPARE(log.matching(QStringLiteral("did not bind the hot keys")).size(), 1);
    }
};

int main(int argc, char** argv) {
    Nerlo::Testing::isolateUserFolders();
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    QGuiApplication app(argc, argv);
    GlobalHotkeyTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_globalhotkey.moc"
