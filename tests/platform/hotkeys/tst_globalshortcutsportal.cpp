#include "FakePortalProcess.h"
#include "FakeTime.h"
#include "TestMain.h"
#include "platform/hotkeys/GlobalShortcutsPortal.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QSignalSpy>

using namespace Nerlo;
using Bound = GlobalShortcutsPortal::Bound;

namespace {

const QList<GlobalShortcutsPortal::Shortcut> shortcuts{
    {QStringLiteral("toggle"), QStringLiteral("Show or hide"), QStringLiteral("CTRL+ALT+w")},
    {QStringLiteral("log"), QStringLiteral("Log a drink"), QStringLiteral("CTRL+ALT+l")}};

const QList<Bound> boundAsAsked{
    {QStringLiteral("toggle"), QStringLiteral("Show or hide"), QStringLiteral("Ctrl+Alt+W")},
    {QStringLiteral("log"), QStringLiteral("Log a drink"), QStringLiteral("Ctrl+Alt+L")}};

int countOf(const QStringList& calls, const QString& call) {
    return int(calls.count(call));
}

} // namespace

// The layer against a portal of the tests' own on a private session bus (FakePortal.cpp), which speaks the
// real interface: Request objects, their Response signals, sessions and their signals.
class GlobalShortcutsPortalTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Testing::FakePortalProcess> m_fake;
    Testing::FakeMonotonicClock m_clock;

    // A layer that has started and heard the desktop bind the shortcuts.
    std::unique_ptr<GlobalShortcutsPortal> boundPortal() {
        auto portal = std::make_unique<GlobalShortcutsPortal>(QDBusConnection::sessionBus(), m_clock);
        QSignalSpy bound(portal.get(), &GlobalShortcutsPortal::bound);
        portal->start(shortcuts);
        if (!bound.wait(Testing::patience))
            return nullptr;
        return portal;
    }

private Q_SLOTS:
    void init() {
        m_fake = std::make_unique<Testing::FakePortalProcess>();
        QVERIFY(m_fake->start());
    }

    void cleanup() { m_fake.reset(); }

    void bindsOnceAndListsOnALaterStart_data() {
        QTest::addColumn<bool>("responseFirst");
        QTest::newRow("each Response after the call's reply") << false;
        QTest::newRow("each Response before the call's reply") << true;
    }

    void bindsOnceAndListsOnALaterStart() {
        QFETCH(bool, responseFirst);
        QCOMPARE(m_fake->control(QStringLiteral("SetResponseFirst"), {responseFirst}).type(),
                 QDBusMessage::ReplyMessage);
        QString session;
        {
            std::unique_ptr<GlobalShortcutsPortal> first = boundPortal();
            QVERIFY(first);
            QCOMPARE(m_fake->texts(QStringLiteral("BoundShortcuts")),
                     QStringList({QStringLiteral("toggle|Show or hide|CTRL+ALT+w"),
                                  QStringLiteral("log|Log a drink|CTRL+ALT+l")}));
            QCOMPARE(first->boundShortcuts(), boundAsAsked);
            QCOMPARE(m_fake->texts(QStringLiteral("Calls")),
                     QStringList({QStringLiteral("CreateSession"), QStringLiteral("ListShortcuts"),
                                  QStringLiteral("BindShortcuts")}));
            session = first->sessionHandle();
            QCOMPARE(m_fake->texts(QStringLiteral("Sessions")), QStringList{session});
        }
        // Gone with the object.
        QTRY_VERIFY(m_fake->texts(QStringLiteral("Calls")).contains(QStringLiteral("Close ") + session));
        QVERIFY(m_fake->texts(QStringLiteral("Sessions")).isEmpty());

        // The desktop still holds them: a later start finds them and asks for nothing.
        std::unique_ptr<GlobalShortcutsPortal> later = boundPortal();
        QVERIFY(later);
        QCOMPARE(later->boundShortcuts(), boundAsAsked);
        const QStringList calls = m_fake->texts(QStringLiteral("Calls"));
        QCOMPARE(countOf(calls, QStringLiteral("ListShortcuts")), 2);
        QCOMPARE(countOf(calls, QStringLiteral("BindShortcuts")), 1);
    }

    // A back end that binds what the session offers (KDE Plasma 5.27's) is never asked to bind: its
    // BindShortcuts would only open its settings.
    void aBackEndThatBindsWithTheSessionIsNotAskedAgain() {
        m_fake->stop();
        QVERIFY(m_fake->start({QStringLiteral("--binds-with-session")}));
        std::unique_ptr<GlobalShortcutsPortal> portal = boundPortal();
        QVERIFY(portal);
        QCOMPARE(portal->boundShortcuts(), boundAsAsked);
        QCOMPARE(m_fake->texts(QStringLiteral("Calls")),
                 QStringList({QStringLiteral("CreateSession"), QStringLiteral("ListShortcuts")}));
    }

    void takesOnePressFromThePortalForItsOwnSessionOnly() {
        std::unique_ptr<GlobalShortcutsPortal> portal = boundPortal();
        QVERIFY(portal);
        QSignalSpy activated(portal.get(), &GlobalShortcutsPortal::activated);
        const QString any;
        QCOMPARE(m_fake->control(QStringLiteral("Activate"), {any, QStringLiteral("toggle")}).type(),
                 QDBusMessage::ReplyMessage);
        QVERIFY(activated.wait(Testing::patience));

        // Held down: the desktop repeats it.
        m_fake->control(QStringLiteral("Activate"), {any, QStringLiteral("toggle")});
        m_fake->control(QStringLiteral("Activate"), {any, QStringLiteral("toggle")});
        // Another session of the same portal.
        m_fake->control(QStringLiteral("Activate"),
                        {QStringLiteral("/org/freedesktop/portal/desktop/session/1_999/other"), QStringLiteral("log")});
        // Another client of the bus, naming our session.
        QDBusConnection intruder =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("intruder"));
        QDBusMessage forged = QDBusMessage::createSignal(
            GlobalShortcutsPortal::objectPath, GlobalShortcutsPortal::interfaceName, QStringLiteral("Activated"));
        forged << QVariant::fromValue(QDBusObjectPath(portal->sessionHandle())) << QStringLiteral("log")
               << qulonglong(0) << QVariantMap();
        QVERIFY(intruder.send(forged));
        // A round trip on the intruder's connection: the bus has delivered the forged signal before it answers.
        QVERIFY(intruder.interface()->isServiceRegistered(GlobalShortcutsPortal::serviceName));
        QDBusConnection::disconnectFromBus(QStringLiteral("intruder"));

        // Released and pressed again: a second press.
        m_fake->control(QStringLiteral("Deactivate"), {any, QStringLiteral("toggle")});
        m_fake->control(QStringLiteral("Activate"), {any, QStringLiteral("toggle")});
        QTRY_COMPARE(activated.count(), 2);
        QCoreApplication::processEvents();
        QCOMPARE(activated.count(), 2);
        QCOMPARE(activated.at(0).at(0).toString(), QStringLiteral("toggle"));
        QCOMPARE(activated.at(1).at(0).toString(), QStringLiteral("toggle"));

        // A desktop that never reports the release: repeats come well within a second of each other, and a
        // longer pause before the next activation is a new press.
        // The fake emits before it answers, so the signal is in our queue once the call returns.
        m_clock.advance(std::chrono::milliseconds(600));
        m_fake->control(QStringLiteral("Activate"), {any, QStringLiteral("toggle")});
        QCoreApplication::processEvents();
        QCOMPARE(activated.count(), 2);
        m_clock.advance(std::chrono::milliseconds(1500));
        m_fake->control(QStringLiteral("Activate"), {any, QStringLiteral("toggle")});
        QTRY_COMPARE(activated.count(), 3);
        QCoreApplication::processEvents();
        QCOMPARE(activated.count(), 3);
    }

    // A restarted portal has forgotten the session and what it held for it: asked again, its presses arrive.
    void asksARestartedPortalAgain() {
        std::unique_ptr<GlobalShortcutsPortal> portal = boundPortal();
        QVERIFY(portal);
        QSignalSpy bound(portal.get(), &GlobalShortcutsPortal::bound);
        QSignalSpy activated(portal.get(), &GlobalShortcutsPortal::activated);
        m_fake->stop();
        QVERIFY(m_fake->start());
        QVERIFY(bound.wait(Testing::patience));
        QCOMPARE(m_fake->texts(QStringLiteral("Calls")),
                 QStringList({QStringLiteral("CreateSession"), QStringLiteral("ListShortcuts"),
                              QStringLiteral("BindShortcuts")}));
        QCOMPARE(m_fake->texts(QStringLiteral("Sessions")), QStringList{portal->sessionHandle()});
        QCOMPARE(portal->boundShortcuts(), boundAsAsked);
        m_fake->control(QStringLiteral("Activate"), {QString(), QStringLiteral("log")});
        QVERIFY(activated.wait(Testing::patience));
        QCOMPARE(activated.at(0).at(0).toString(), QStringLiteral("log"));
        QCOMPARE(bound.count(), 1);
    }

    // A portal that has just started may fail the first session it is asked for: it is asked once more, and
    // no more.
    void aRestartedPortalIsAskedForASessionOnceMore_data() {
        QTest::addColumn<int>("failures");
        QTest::addColumn<bool>("binds");
        QTest::newRow("the first session fails") << 1 << true;
        QTest::newRow("two sessions fail") << 2 << false;
    }

    void aRestartedPortalIsAskedForASessionOnceMore() {
        QFETCH(int, failures);
        QFETCH(bool, binds);
        std::unique_ptr<GlobalShortcutsPortal> portal = boundPortal();
        QVERIFY(portal);
        QSignalSpy bound(portal.get(), &GlobalShortcutsPortal::bound);
        QSignalSpy unavailable(portal.get(), &GlobalShortcutsPortal::unavailable);
        m_fake->stop();
        QVERIFY(m_fake->start({QStringLiteral("--fail-sessions"), QString::number(failures)}));
        QTRY_COMPARE_WITH_TIMEOUT(bound.count() + unavailable.count(), 1, Testing::patience);
        QCOMPARE(bound.count(), binds ? 1 : 0);
        QCOMPARE(countOf(m_fake->texts(QStringLiteral("Calls")), QStringLiteral("CreateSession")), 2);
        QCOMPARE(m_fake->texts(QStringLiteral("Sessions")).size(), binds ? 1 : 0);
        QCoreApplication::processEvents();
        QCOMPARE(bound.count() + unavailable.count(), 1);
    }

    // A portal that keeps Nerlo waiting, for its first answer or for the Response to a request it took: the
    // wait is reported once it outlasts the patience, and the answer, however late, still binds.
    void aSlowPortalIsReportedAndItsLateAnswerStillBinds_data() {
        QTest::addColumn<QString>("hold");
        QTest::newRow("no answer at all") << QStringLiteral("HoldAnswers");
        QTest::newRow("a request taken and not answered") << QStringLiteral("HoldResponses");
    }

    void aSlowPortalIsReportedAndItsLateAnswerStillBinds() {
        QFETCH(QString, hold);
        QCOMPARE(m_fake->control(hold, {true}).type(), QDBusMessage::ReplyMessage);
        Testing::FakeTimerFactory timers(m_clock);
        GlobalShortcutsPortal portal(QDBusConnection::sessionBus(), m_clock, timers);
        QSignalSpy slow(&portal, &GlobalShortcutsPortal::slow);
        QSignalSpy bound(&portal, &GlobalShortcutsPortal::bound);
        QSignalSpy unavailable(&portal, &GlobalShortcutsPortal::unavailable);
        portal.start(shortcuts);
        if (hold == QLatin1String("HoldResponses"))
            QTRY_COMPARE(m_fake->texts(QStringLiteral("Calls")), QStringList{QStringLiteral("CreateSession")});
        timers.advance(GlobalShortcutsPortal::patience - std::chrono::milliseconds(1));
        QCOMPARE(slow.count(), 0);
        timers.advance(std::chrono::milliseconds(1));
        QCOMPARE(slow.count(), 1);

        QCOMPARE(m_fake->control(hold, {false}).type(), QDBusMessage::ReplyMessage);
        QVERIFY(bound.wait(Testing::patience));
        QCOMPARE(portal.boundShortcuts(), boundAsAsked);
        QCOMPARE(unavailable.count(), 0);
        // Answered: nothing is waited for any more.
        timers.advance(GlobalShortcutsPortal::patience * 2);
        QCOMPARE(slow.count(), 1);
    }

    void keepsTheTriggersTheUserChose() {
        std::unique_ptr<GlobalShortcutsPortal> portal = boundPortal();
        QVERIFY(portal);
        QSignalSpy changed(portal.get(), &GlobalShortcutsPortal::shortcutsChanged);
        m_fake->control(QStringLiteral("ChangeTrigger"), {QStringLiteral("log"), QStringLiteral("Meta+D")});
        QVERIFY(changed.wait(Testing::patience));
        QList<Bound> expected = boundAsAsked;
        expected[1].triggerDescription = QStringLiteral("Meta+D");
        QCOMPARE(portal->boundShortcuts(), expected);
    }

    void refusedBindingIsReportedOnceAndNotAskedAgain_data() {
        QTest::addColumn<uint>("code");
        QTest::addColumn<GlobalShortcutsPortal::Refusal>("refusal");
        QTest::newRow("the user said no") << 1u << GlobalShortcutsPortal::Refusal::declined;
        QTest::newRow("the desktop ended it") << 2u << GlobalShortcutsPortal::Refusal::ended;
    }

    void refusedBindingIsReportedOnceAndNotAskedAgain() {
        QFETCH(uint, code);
        QFETCH(GlobalShortcutsPortal::Refusal, refusal);
        m_fake->control(QStringLiteral("SetBindResponse"), {code});
        GlobalShortcutsPortal portal;
        QSignalSpy refused(&portal, &GlobalShortcutsPortal::refused);
        QSignalSpy bound(&portal, &GlobalShortcutsPortal::bound);
        portal.start(shortcuts);
        QVERIFY(refused.wait(Testing::patience));
        portal.start(shortcuts);
        QCoreApplication::processEvents();
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.at(0).at(0).value<GlobalShortcutsPortal::Refusal>(), refusal);
        QCOMPARE(bound.count(), 0);
        QVERIFY(portal.boundShortcuts().isEmpty());
        QCOMPARE(m_fake->texts(QStringLiteral("Calls")),
                 QStringList({QStringLiteral("CreateSession"), QStringLiteral("ListShortcuts"),
                              QStringLiteral("BindShortcuts")}));
    }

    void withoutTheInterfaceNothingIsAsked_data() {
        QTest::addColumn<bool>("portalRuns");
        QTest::newRow("no portal") << false;
        QTest::newRow("a portal without global shortcuts") << true;
    }

    void withoutTheInterfaceNothingIsAsked() {
        QFETCH(bool, portalRuns);
        m_fake->stop();
        if (portalRuns)
            QVERIFY(m_fake->start({QStringLiteral("--no-global-shortcuts")}));
        GlobalShortcutsPortal portal;
        QSignalSpy unavailable(&portal, &GlobalShortcutsPortal::unavailable);
        portal.start(shortcuts);
        QVERIFY(unavailable.wait(Testing::patience));
        QVERIFY(portal.sessionHandle().isEmpty());
        if (portalRuns)
            QVERIFY(m_fake->texts(QStringLiteral("Calls")).isEmpty());
    }
};

NERLO_TEST_MAIN(GlobalShortcutsPortalTest)
#include "tst_globalshortcutsportal.moc"
