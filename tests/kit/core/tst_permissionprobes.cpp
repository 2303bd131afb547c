/*
 * Tests the kit's permission probes: the calendar authorization center driven through a fake probe
 * and fake timers, the accessibility trust rules that keep a prompted flag in JSON settings, and
 * the automation status text and grant memory. CalendarRig gives the center a FakeCalendarProbe
 * that shares one State with the test, so the test can change the answered status, inspect the
 * ordered call log and settle pending requests after the center has taken ownership of the probe.
 * Time only moves when a test advances the fake timers, and application activation is emitted by
 * hand and then delivered with deliverQueued.
 */
#include "FakeNotificationProbe.h"
#include "FakeTime.h"
#include "FutureTesting.h"
#include "TestMain.h"
#include "kit/core/AccessibilityProbe.h"
#include "kit/core/AutomationProbe.h"
#include "kit/core/CalendarAuthorizationCenter.h"
#include "platform/core/JsonSettings.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace QuendrelKit;
using namespace std::chrono_literals;
using Nerlo::Testing::await;
using Nerlo::Testing::deliverQueued;
using Nerlo::Testing::FakeMonotonicClock;
using Nerlo::Testing::FakeTimerFactory;
using Status = EKAuthorizationStatus;

// Registered so these types can serve as data-driven test columns through QTest::addColumn and
// QFETCH.
Q_DECLARE_METATYPE(QuendrelKit::EKAuthorizationStatus)
Q_DECLARE_METATYPE(QuendrelKit::CalendarDisplayState)
Q_DECLARE_METATYPE(std::optional<QuendrelKit::AutomationStatus>)

namespace {

// A calendar probe that logs every call, answering requests when the test says.
class FakeCalendarProbe final : public CalendarAuthorizationProbing {
public:
    // Shared between the fake and the test: status is returned on every read, calls records each
    // probe call by name in order, and pending holds the requests not yet answered.
    struct State {
        Status status = Status::notDetermined;
        QStringList calls;
        std::vector<std::shared_ptr<QPromise<bool>>> pending;
    };
    // The center owns the fake through a unique_ptr, so the test reaches the same State only
    // through this shared pointer.
    explicit FakeCalendarProbe(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    Status status() override {
        m_state->calls << QStringLiteral("status");
        return m_state->status;
    }
    void reset() override { m_state->calls << QStringLiteral("reset"); }
    // The returned future stays open until the test settles it with CalendarRig::answer.
    QFuture<bool> requestFullAccess() override {
        m_state->calls << QStringLiteral("request");
        return Nerlo::Testing::pendingAnswer(m_state->pending);
    }

private:
    std::shared_ptr<State> m_state;
};

// Members are destroyed in reverse order, so the center, declared last, goes before the timers and
// clock it was built with; the timers are declared after the clock they are constructed from.
struct CalendarRig {
    FakeMonotonicClock clock;
    FakeTimerFactory timers{clock};
    std::shared_ptr<FakeCalendarProbe::State> probe = std::make_shared<FakeCalendarProbe::State>();
    std::unique_ptr<CalendarAuthorizationCenter> center;

    // The status is set before the center is built so that the read the center makes at creation
    // already sees it.
    explicit CalendarRig(Status initial, PermissionCenterOptions options = {}) {
        probe->status = initial;
        center =
            std::make_unique<CalendarAuthorizationCenter>(std::make_unique<FakeCalendarProbe>(probe), options, timers);
    }
    // Needs at least one pending request. The status is changed before the promise is resolved, so
    // the reset and read that follow a request's answer see the new value; the oldest request is
    // the one settled.
    void answer(Status after) {
        probe->status = after;
        auto promise = probe->pending.front();
        probe->pending.erase(probe->pending.begin());
        promise->addResult(true);
        promise->finish();
    }
};

// The cast holds because the test main builds a QGuiApplication; the emitted state change is
// queued and only arrives once deliverQueued runs.
void becomeActive() {
    Q_EMIT static_cast<QGuiApplication*>(QCoreApplication::instance())->applicationStateChanged(Qt::ApplicationActive);
}

} // namespace

class PermissionProbesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Activation is turned off, so the only read is the one at creation. The default-constructed
    // center stands for the desktop's own, which reports full access, grants any request at once
    // and opens no settings pane.
    void calendarReadsAtCreation() {
        CalendarRig rig(Status::writeOnly, {.followActivation = false});
        QCOMPARE(rig.center->status(), Status::writeOnly);
        // The desktop's own has nothing to withhold and no pane to open.
        CalendarAuthorizationCenter system;
        QCOMPARE(system.status(), Status::fullAccess);
        QCOMPARE(await(system.requestAccess(2s)), Status::fullAccess);
        QVERIFY(!system.openSystemSettings());
    }

    // Each expected list holds two polling rounds within the first 2 s and none after stopPolling:
    // an undecided store is only read, while a decided one is reset before each read.
    void calendarResetsOnlyOnceDecided_data() {
        QTest::addColumn<Status>("status");
        QTest::addColumn<QStringList>("pollCalls");
        const QStringList read{QStringLiteral("status")};
        const QStringList resetThenRead{QStringLiteral("reset"), QStringLiteral("status")};
        QTest::newRow("undecided") << Status::notDetermined << read + read;
        QTest::newRow("denied") << Status::denied << resetThenRead + resetThenRead;
        QTest::newRow("write only") << Status::writeOnly << resetThenRead + resetThenRead;
    }
    void calendarResetsOnlyOnceDecided() {
        QFETCH(Status, status);
        QFETCH(QStringList, pollCalls);
        CalendarRig rig(status, {.followActivation = false});
        // Drops the read made at creation, so only the polling rounds are compared.
        rig.probe->calls.clear();
        rig.center->startPolling();
        rig.timers.advance(2s);
        rig.center->stopPolling();
        // Advancing well past stopPolling with no further calls shows polling really stopped.
        rig.timers.advance(10s);
        QCOMPARE(rig.probe->calls, pollCalls);

        // After a request the store is always reset, decided or not.
        rig.probe->calls.clear();
        // The answer keeps the store undecided, yet the expected calls show a reset before the
        // read.
        auto requested = rig.center->requestAccess();
        rig.answer(Status::notDetermined);
        QCOMPARE(await(requested), Status::notDetermined);
        QCOMPARE(rig.probe->calls,
                 (QStringList{QStringLiteral("request"), QStringLiteral("reset"), QStringLiteral("status")}));
    }

    // After activation, full access is read once and write only is read twice within the timed
    // window.
    void calendarActivationReadsAgainUnlessFull_data() {
        QTest::addColumn<Status>("status");
        QTest::addColumn<int>("reads");
        QTest::newRow("write only") << Status::writeOnly << 2;
        QTest::newRow("full access") << Status::fullAccess << 1;
    }
    // Only status reads are counted, across the activation, a 400 ms step and a further 10 s with
    // no more reads.
    void calendarActivationReadsAgainUnlessFull() {
        QFETCH(Status, status);
        QFETCH(int, reads);
        CalendarRig rig(status);
        rig.probe->calls.clear();
        becomeActive();
        deliverQueued();
        rig.timers.advance(400ms);
        rig.timers.advance(10s);
        QCOMPARE(rig.probe->calls.count(QStringLiteral("status")), reads);
    }

    // Two overlapping requests share one probe request. The first gives up at its own 2 s bound
    // and settles with the status then in force, while the second keeps waiting for the probe's
    // answer. Only one change of status is signalled, and nothing is left requesting afterwards.
    void calendarRequestsAreSharedAndBounded() {
        CalendarRig rig(Status::notDetermined);
        QSignalSpy changes(rig.center.get(), &CalendarAuthorizationCenter::statusChanged);
        auto first = rig.center->requestAccess(2s);
        auto second = rig.center->requestAccess(5s);
        QCOMPARE(rig.probe->calls.count(QStringLiteral("request")), 1);
        rig.timers.advance(2s);
        QCOMPARE(await(first), Status::notDetermined);
        QVERIFY(!second.isFinished());
        rig.answer(Status::fullAccess);
        QCOMPARE(await(second), Status::fullAccess);
        QCOMPARE(changes.count(), 1);
        QVERIFY(!rig.center->isRequesting());
    }

    // Reading the rows: full access, write only, denied and restricted map straight to their
    // states whatever the request flags say. Undecided depends on them: requesting first, then
    // having asked before, which counts as denied, and otherwise idle. The row labelled unknown is
    // cast from a raw integer and gives requesting or idle.
    void calendarDisplayState_data() {
        QTest::addColumn<Status>("status");
        QTest::addColumn<bool>("isRequesting");
        QTest::addColumn<bool>("hasRequested");
        QTest::addColumn<CalendarDisplayState>("state");
        using D = CalendarDisplayState;
        QTest::newRow("full") << Status::fullAccess << true << true << D::granted;
        QTest::newRow("write only") << Status::writeOnly << false << false << D::limited;
        QTest::newRow("denied") << Status::denied << true << false << D::denied;
        QTest::newRow("restricted") << Status::restricted << false << true << D::restricted;
        QTest::newRow("undecided, requesting") << Status::notDetermined << true << false << D::requesting;
        QTest::newRow("undecided, asked before") << Status::notDetermined << false << true << D::denied;
        QTest::newRow("undecided, never asked") << Status::notDetermined << false << false << D::idle;
        QTest::newRow("unknown, asked before") << Status(7) << false << true << D::idle;
        QTest::newRow("unknown, requesting") << Status(7) << true << true << D::requesting;
    }
    void calendarDisplayState() {
        QFETCH(Status, status);
        QFETCH(bool, isRequesting);
        QFETCH(bool, hasRequested);
        QFETCH(CalendarDisplayState, state);
        QCOMPARE(QuendrelKit::calendarDisplayState(status, isRequesting, hasRequested), state);
    }

    // The read function answers from reads in turn. Tracing the rows: never prompted with a first
    // read of false stops after one read and stays unprompted; a first read of true, or an earlier
    // prompt, leads to a second read whose value is the result, and the prompted flag ends up
    // true.
    void accessibilityFollowsThePromptedRules_data() {
        QTest::addColumn<bool>("prompted");
        QTest::addColumn<QList<bool>>("reads"); // what the status gives, read after read
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<int>("readCount");
        QTest::addColumn<bool>("promptedAfter");
        QTest::newRow("never prompted, not enabled") << false << QList<bool>{false, true} << false << 1 << false;
        QTest::newRow("enabled the first time") << false << QList<bool>{true, true} << true << 2 << true;
        QTest::newRow("prompted, stale first read") << true << QList<bool>{false, true} << true << 2 << true;
        QTest::newRow("prompted, still off") << true << QList<bool>{false, false} << false << 2 << true;
    }
    void accessibilityFollowsThePromptedRules() {
        QFETCH(bool, prompted);
        QFETCH(QList<bool>, reads);
        QFETCH(bool, trusted);
        QFETCH(int, readCount);
        QFETCH(bool, promptedAfter);
        QTemporaryDir folder;
        auto defaults = Nerlo::JsonSettings::openFile(folder.filePath(QStringLiteral("defaults.json")));
        if (prompted)
            defaults->setValue(AccessibilityProbe::promptedKey, true);
        int count = 0;
        // count records how many times isTrusted called the read function.
        QCOMPARE(AccessibilityProbe::isTrusted(*defaults, [&] { return reads.at(count++); }), trusted);
        QCOMPARE(count, readCount);
        QCOMPARE(defaults->value(AccessibilityProbe::promptedKey).toBool(), promptedAfter);
    }

    // Asking for the prompt stores the prompted flag even when the read reports not trusted.
    void requestingThePromptRemembersIt() {
        QTemporaryDir folder;
        auto defaults = Nerlo::JsonSettings::openFile(folder.filePath(QStringLiteral("defaults.json")));
        QVERIFY(!AccessibilityProbe::requestPrompt(*defaults, [] { return false; }));
        QCOMPARE(defaults->value(AccessibilityProbe::promptedKey), QVariant(true));
    }

    // Only the exact spellings are recognised: a different letter case or an empty string gives no
    // status. Each recognised value must also convert back to the same text.
    void automationRawValues_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<AutomationStatus>>("status");
        QTest::newRow("granted") << "granted" << std::optional(AutomationStatus::granted);
        QTest::newRow("denied") << "denied" << std::optional(AutomationStatus::denied);
        QTest::newRow("not determined") << "notDetermined" << std::optional(AutomationStatus::notDetermined);
        QTest::newRow("other case") << "Granted" << std::optional<AutomationStatus>();
        QTest::newRow("empty") << "" << std::optional<AutomationStatus>();
    }
    void automationRawValues() {
        QFETCH(QString, text);
        QFETCH(std::optional<AutomationStatus>, status);
        QCOMPARE(automationStatusFromRawValue(text), status);
        if (status)
            QCOMPARE(toRawValue(*status), text);
    }

    // With an empty memory, the status reads as not determined.
    void automationMemoryWritesOnlyChanges() {
        QTemporaryDir folder;
        auto defaults = Nerlo::JsonSettings::openFile(folder.filePath(QStringLiteral("defaults.json")));
        const QString key = QStringLiteral("automation");
        UserDefaultsAutomationGrantMemory memory(*defaults, key);
        QCOMPARE(AutomationProbe::status(QStringLiteral("org.example.Music"), 0, 0, true, memory),
                 AutomationStatus::notDetermined);

        // Spaced as nothing here writes it: an untouched entry keeps its spacing.
        const QString stored = QStringLiteral(R"({ "org.example.Music": "granted", "org.example.Mail": "denied" })");
        // The stored text already marks Music as granted, so recording granted again must leave
        // the text untouched, spacing included.
        defaults->setValue(key, stored);
        memory.record(AutomationStatus::granted, QStringLiteral("org.example.Music"));
        QCOMPARE(defaults->value(key).toString(), stored);
        QCOMPARE(AutomationProbe::status(QStringLiteral("org.example.Music"), 0, 0, false, memory),
                 AutomationStatus::granted);

        // Changing Music to denied rewrites its entry and keeps Mail's denied entry.
        memory.record(AutomationStatus::denied, QStringLiteral("org.example.Music"));
        QCOMPARE(memory.status(QStringLiteral("org.example.Music")), std::optional(AutomationStatus::denied));
        QCOMPARE(memory.status(QStringLiteral("org.example.Mail")), std::optional(AutomationStatus::denied));

        // A dictionary with anything but text reads as empty; the next record leaves only its entry.
        defaults->setValue(key, QStringLiteral(R"({"org.example.Music": "granted", "org.example.Mail": 1})"));
        // A single non-text value makes the whole dictionary read as empty, so even Music has no
        // status.
        QCOMPARE(memory.status(QStringLiteral("org.example.Music")), std::optional<AutomationStatus>());
        memory.record(AutomationStatus::granted, QStringLiteral("org.example.Notes"));
        // The rewritten dictionary is compact and holds only the new entry; the earlier Music and
        // Mail entries are gone.
        QCOMPARE(defaults->value(key).toString(), QStringLiteral(R"({"org.example.Notes":"granted"})"));
    }
};

// QGuiApplication rather than a core application, because becomeActive casts the instance to it.
NERLO_TEST_MAIN_WITH(QGuiApplication, PermissionProbesTest)
#include "tst_permissionprobes.moc"
