/*
 * Checks how IsoDate writes and reads instants. Writing turns any zone into UTC text cut to whole
 * seconds. Reading accepts only a full date and time with Z or a numeric offset, and gives nothing
 * for any other text.
 */
#include "TestMain.h"
#include "platform/IsoDate.h"

#include <QTimeZone>

using namespace Nerlo;

class IsoDateTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writesUtcToWholeSeconds() {
        const QDateTime berlin(QDate(2025, 3, 8), QTime(11, 15, 30, 999), QTimeZone("Europe/Berlin"));
        // 11:15:30.999 in Berlin's winter time (+1) is 10:15:30 UTC; the 999 ms are dropped, not
        // rounded up to 31.
        QCOMPARE(IsoDate::toText(berlin), QStringLiteral("2025-03-08T10:15:30Z"));
    }

    void reads_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected"); // invalid: rejected
        const QDateTime instant(QDate(2025, 3, 8), QTime(10, 15, 30), Qt::UTC);
        QTest::newRow("Z") << "2025-03-08T10:15:30Z" << instant;
        QTest::newRow("offset") << "2025-03-08T11:15:30+01:00" << instant;
        QTest::newRow("negative offset") << "2025-03-08T05:15:30-05:00" << instant;
        QTest::newRow("no zone") << "2025-03-08T10:15:30" << QDateTime();
        QTest::newRow("fraction") << "2025-03-08T10:15:30.000Z" << QDateTime();
        QTest::newRow("date only") << "2025-03-08" << QDateTime();
        QTest::newRow("month 13") << "2025-13-08T10:15:30Z" << QDateTime();
        QTest::newRow("hour 24") << "2025-03-08T24:00:00Z" << QDateTime();
        QTest::newRow("space separator") << "2025-03-08 10:15:30Z" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
    }

    void reads() {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const auto date = IsoDate::fromText(text);
        // An invalid expected value marks a row that must be rejected, so whether a result exists
        // is compared before the result itself.
        QCOMPARE(date.has_value(), expected.isValid());
        if (date)
            QCOMPARE(*date, expected);
    }
};

NERLO_TEST_MAIN(IsoDateTest)
#include "tst_isodate.moc"
