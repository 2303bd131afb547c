/*
 * Checks that SIGTERM sent to a helper program ends it normally through the expected quit path;
 * the helper's path comes from NERLO_TERMINATION_CHILD. Also checks that
 * ActivationPolicyCoordinator reference-counts acquire and release calls, switching an accessory
 * policy to regular on the first acquire and back on the last release. A fake backend records each
 * policy it is given into a list owned by the test.
 */
#include "TestMain.h"
#include "kit/core/ActivationPolicyCoordinator.h"

#include <QProcess>

using namespace QuendrelKit;

namespace {

// Holds a reference to the test's list, which must outlive the coordinator that owns this backend.
class FakePolicy final : public ActivationPolicyBackend {
public:
    explicit FakePolicy(ActivationPolicy start, QList<ActivationPolicy>& changes)
        : m_policy(start), m_changes(changes) {}
    ActivationPolicy policy() const override { return m_policy; }
    void setPolicy(ActivationPolicy policy) override {
        m_policy = policy;
        m_changes << policy;
    }

private:
    ActivationPolicy m_policy;
    QList<ActivationPolicy>& m_changes;
};

} // namespace

class TerminationSignalTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // By default the application's loop quits; before that loop runs, the action set in its place ends the
    // start (a quit would do nothing there, and the session manager would wait for its kill).
    void sigtermRunsTheQuitPath_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("last");
        // The child prints ready once it is set up, and its last output names the path it took. It
        // exits with code 0 via the application's loop, or 1 when a window runs its own loop.
        QTest::newRow("the application's loop") << QStringList{} << 0 << QByteArray("quitting");
        QTest::newRow("a window's own loop") << QStringList{"--own-loop"} << 1 << QByteArray("closed");
    }
    void sigtermRunsTheQuitPath() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QByteArray, last);
        QProcess child;
        child.start(qEnvironmentVariable("NERLO_TERMINATION_CHILD"), arguments);
        QVERIFY(child.waitForStarted());
        QByteArray said;
        // Output is collected as it arrives; QTRY_VERIFY spins the event loop so this slot runs
        // before SIGTERM is sent.
        connect(&child, &QProcess::readyReadStandardOutput, this, [&] { said += child.readAllStandardOutput(); });
        QTRY_VERIFY(said.contains("ready"));
        child.terminate(); // SIGTERM
        QVERIFY(child.waitForFinished());
        // Reads whatever arrived after the last readyRead signal, so the final line is not missed.
        said += child.readAllStandardOutput();
        // NormalExit means the child exited on its own; a process killed by the signal would
        // report CrashExit.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), status);
        QVERIFY2(said.contains(last), said.constData());
    }

    void policyComesBackWithTheLastRelease_data() {
        QTest::addColumn<ActivationPolicy>("start");
        QTest::addColumn<QString>("steps"); // a: acquire, r: release
        QTest::addColumn<QList<ActivationPolicy>>("changes");
        QTest::addColumn<int>("count");
        using P = ActivationPolicy;
        QTest::newRow("two windows, one closes") << P::accessory << "aar" << QList<P>{P::regular} << 1;
        QTest::newRow("both close") << P::accessory << "aarr" << QList<P>{P::regular, P::accessory} << 0;
        // Nothing changes when the policy is already regular, and the release then leaves it
        // alone.
        QTest::newRow("already regular") << P::regular << "ar" << QList<P>{} << 0;
        // Releases without an acquire change nothing, and the count stays at 0 rather than going
        // negative.
        QTest::newRow("unmatched release") << P::accessory << "rr" << QList<P>{} << 0;
        QTest::newRow("release too many, then a new cycle")
            << P::accessory << "arra" << QList<P>{P::regular, P::accessory, P::regular} << 1;
    }
    void policyComesBackWithTheLastRelease() {
        QFETCH(ActivationPolicy, start);
        QFETCH(QString, steps);
        QFETCH(QList<ActivationPolicy>, changes);
        QFETCH(int, count);
        QList<ActivationPolicy> seen;
        ActivationPolicyCoordinator coordinator(std::make_unique<FakePolicy>(start, seen));
        for (const QChar step : steps) {
            if (step == u'a')
                coordinator.acquire();
            else
                coordinator.release();
        }
        QCOMPARE(seen, changes);
        QCOMPARE(coordinator.refCount(), count);
    }
};

NERLO_TEST_MAIN(TerminationSignalTest)
#include "tst_terminationsignal.moc"
