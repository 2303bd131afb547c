#include "TestMain.h"
#include "platform/core/Logging.h"

#include <QTest>

// Text handed over by another program, as it goes into a log line.
class LoggingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void outsideTextStaysOnOneLine_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("logged");
        QTest::newRow("a plain link") << QStringLiteral("nerlo://open?x=1") << QStringLiteral("nerlo://open?x=1");
        QTest::newRow("letters and emoji")
            << QStringLiteral("nerlo://öffnen/水/\U0001F4A7") << QStringLiteral("nerlo://öffnen/水/\U0001F4A7");
        QTest::newRow("a forged line") << QStringLiteral("nerlo://open\nstudio.quendrel.Nerlo.lifecycle: forged")
                                       << QStringLiteral("nerlo://open\\nstudio.quendrel.Nerlo.lifecycle: forged");
        QTest::newRow("a carriage return and a tab") << QStringLiteral("a\rb\tc") << QStringLiteral("a\\rb\\tc");
        QTest::newRow("a terminal escape") << QStringLiteral("\x1b[2Jx") << QStringLiteral("\\x1b[2Jx");
        QTest::newRow("a backslash before an n") << QStringLiteral("a\\nb") << QStringLiteral("a\\\\nb");
        QTest::newRow("C1 next line") << QStringLiteral("a\u0085b") << QStringLiteral("a\\x85b");
        QTest::newRow("a line separator") << QStringLiteral("a\u2028b") << QStringLiteral("a\\u2028b");
        QTest::newRow("a right-to-left override") << QStringLiteral("a\u202eb") << QStringLiteral("a\\u202eb");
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
