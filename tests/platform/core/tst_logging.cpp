/*
 * Starts a child program under a controlled environment and reads its standard error, to check
 * which lines it writes: info lines in every category each time, and debug lines only in the
 * categories that QT_LOGGING_RULES or a QT_LOGGING_CONF file turns on. The second test calls
 * Logger::escaped directly. It checks that control characters, Unicode line separators,
 * bidirectional overrides, lone surrogates and backslashes each come out as a visible escape, so
 * outside text keeps to one log line.
 */
#include "TestMain.h"
#include "platform/core/Logging.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Text handed over by another program, as it goes into a log line; which lines a process writes.
class LoggingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Debug lines are off in every category of Nerlo's and the kit's unless a rule of the environment turns
    // them on, which every kind of rule Qt reads can do. A rule for one category leaves the others off.
    void debugLinesOnlyWhenAsked_data() {
        // In each row, rules goes into QT_LOGGING_RULES, configuration is written to an ini file,
        // and debugOn lists the categories expected to print debug lines.
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QByteArray>("configuration");
        QTest::addColumn<QStringList>("debugOn");
        // These are the three categories the child logs; a row whose rule is a wildcard expects
        // debug lines in all of them.
        const QStringList all{"lifecycle", "telemetry", "the updater"};
        QTest::newRow("no rules") << QString() << QByteArray() << QStringList();
        QTest::newRow("the rules the README names")
            << "studio.quendrel.Nerlo.*.debug=true;quendrelkit.*.debug=true" << QByteArray() << all;
        QTest::newRow("one category") << "studio.quendrel.Nerlo.lifecycle.debug=true" << QByteArray()
                                      << QStringList{"lifecycle"};
        QTest::newRow("a configuration file") << QString() << QByteArray("[Rules]\n*.debug=true\n") << all;
    }
    void debugLinesOnlyWhenAsked() {
        QFETCH(QString, rules);
        QFETCH(QByteArray, configuration);
        QFETCH(QStringList, debugOn);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Both variables are dropped from the copied environment, so rules set where the test runs
        // cannot turn lines on.
        environment.remove(QStringLiteral("QT_LOGGING_RULES"));
        environment.remove(QStringLiteral("QT_LOGGING_CONF"));
        // No qtlogging.ini of the user's: the child's configuration folder is an empty one.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // The folder lives until the function returns, which is after the child has ended.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.path());
        if (!rules.isEmpty())
            environment.insert(QStringLiteral("QT_LOGGING_RULES"), rules);
        if (!configuration.isEmpty()) {
            QFile file(folder.filePath(QStringLiteral("logging.ini")));
            // The full size must be written; a short write would leave the child reading a cut
            // rule.
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(configuration) == configuration.size());
            // Closing flushes the file before the child starts and reads it.
            file.close();
            environment.insert(QStringLiteral("QT_LOGGING_CONF"), file.fileName());
        }
        QProcess child;
        child.setProcessEnvironment(environment);
        // If the variable is unset or wrong, the start fails, waitForFinished returns false and
        // errorString says why.
        child.start(qEnvironmentVariable("NERLO_LOGGING_CHILD"), {});
        QVERIFY2(child.waitForFinished(120000), qPrintable(child.errorString()));
        QCOMPARE(child.exitCode(), 0);
        // The child writes its log to standard error, decoded here as UTF-8.
        const QString log = QString::fromUtf8(child.readAllStandardError());
        for (const QString& category :
             {QStringLiteral("lifecycle"), QStringLiteral("telemetry"), QStringLiteral("the updater")}) {
            // Info lines are required in every row, so a missing debug line means filtering, not a
            // child that logged nothing.
            QVERIFY2(log.contains(QStringLiteral("info line of ") + category), qPrintable(log));
            // Comparing two booleans fails both ways. In the "one category" row, lifecycle needs
            // its debug line (true == true), and telemetry must lack one (false == false).
            QVERIFY2(log.contains(QStringLiteral("debug line of ") + category) == debugOn.contains(category),
                     qPrintable(category + QStringLiteral(":\n") + log));
        }
    }

    void outsideTextStaysOnOneLine_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("logged");
        QTest::newRow("a plain link") << QStringLiteral("nerlo://open?x=1") << QStringLiteral("nerlo://open?x=1");
        QTest::newRow("letters and emoji")
            << QStringLiteral("nerlo://öffnen/水/\U0001F4A7") << QStringLiteral("nerlo://öffnen/水/\U0001F4A7");
        // Unescaped, the newline would start a second line that looks like one of the program's
        // own log lines.
        QTest::newRow("a forged line") << QStringLiteral("nerlo://open\nstudio.quendrel.Nerlo.lifecycle: forged")
                                       << QStringLiteral("nerlo://open\\nstudio.quendrel.Nerlo.lifecycle: forged");
        QTest::newRow("a carriage return and a tab") << QStringLiteral("a\rb\tc") << QStringLiteral("a\\rb\\tc");
        QTest::newRow("a terminal escape") << QStringLiteral("\x1b[2Jx") << QStringLiteral("\\x1b[2Jx");
        // The backslash is doubled so that a literal backslash and n in the input, four characters
        // "a\nb", cannot be read as an escaped newline. It becomes the five characters a, \, \, n,
        // b.
        QTest::newRow("a backslash before an n") << QStringLiteral("a\\nb") << QStringLiteral("a\\\\nb");
        QTest::newRow("C1 next line") << QStringLiteral("a\u0085b") << QStringLiteral("a\\x85b");
        QTest::newRow("a line separator") << QStringLiteral("a\u2028b") << QStringLiteral("a\\u2028b");
        QTest::newRow("a right-to-left override") << QStringLiteral("a\u202eb") << QStringLiteral("a\\u202eb");
        // A high surrogate with no low one after it is escaped on its own, and the x after it is
        // kept.
        QTest::newRow("a lone surrogate") << QString(QChar(0xd800)) + u'x' << QStringLiteral("\\ud800x");
    }
    void outsideTextStaysOnOneLine() {
        QFETCH(QString, text);
        QFETCH(QString, logged);
        QCOMPARE(Logger::escaped(text), logged);
    }
};

NERLO_TEST_MAIN(LoggingTest)
#include "tst_logging.moc"
