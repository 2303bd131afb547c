#include "TestMain.h"

#include <QProcess>

// SIGTERM against a child process that installs the watch (termination_child.cpp).
class TerminationSignalTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // By default the application's loop quits; before that loop runs, the action set in its place ends the
    // start (a quit would do nothing there, and the session manager would wait for its kill). One sent before
    // the application object existed waits for the loop, rather than ending the process by default.
    void sigtermRunsTheQuitPath_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("sendsOnReady");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("last");
        QTest::newRow("the application's loop") << QStringList{} << true << 0 << QByteArray("quitting");
        QTest::newRow("a window's own loop") << QStringList{"--own-loop"} << true << 1 << QByteArray("closed");
        QTest::newRow("held from the start") << QStringList{"--early"} << false << 0 << QByteArray("quitting");
    }
    void sigtermRunsTheQuitPath() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, sendsOnReady);
        QFETCH(int, status);
        QFETCH(QByteArray, last);
        QProcess child;
        child.start(qEnvironmentVariable("NERLO_TERMINATION_CHILD"), arguments);
        QVERIFY(child.waitForStarted());
        QByteArray said;
        connect(&child, &QProcess::readyReadStandardOutput, this, [&] { said += child.readAllStandardOutput(); });
        if (sendsOnReady) {
            QTRY_VERIFY(said.contains("ready"));
            child.terminate(); // SIGTERM
        }
        QVERIFY(child.waitForFinished(Nerlo::Testing::patience));
        said += child.readAllStandardOutput();
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), status);
        QVERIFY2(said.contains(last), said.constData());
    }
};

NERLO_TEST_MAIN(TerminationSignalTest)
#include "tst_terminationsignal.moc"
