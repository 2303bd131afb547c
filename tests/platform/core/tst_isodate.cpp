#include "TestMain.h"
#include "platform/core/IsoDate.h"

#include <QTimeZone>

using namespace Nerlo;

class IsoDateTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writesUtcToWholeSeconds() {
        const QDateTime berlin(QDate(2025, 3, 8), QTime(11, 15, 30, 999), QTimeZone("Europe/Berlin"));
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
        QTest::newRow("trailing newline") << "2025-03-08T10:15:30Z\n" << QDateTime();
        QTest::newRow("leading newline") << "\n2025-03-08T10:15:30Z" << QDateTime();
        QTest::newRow("non-ASCII digits") << QString::fromUtf8("٢٠٢٥-03-08T10:15:30Z") << QDateTime();
        QTest::newRow("first instant of year 1")
            << "0001-01-01T00:00:00Z" << QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
        QTest::newRow("year 0 in UTC") << "0001-01-01T00:30:00+01:00" << QDateTime();
        QTest::newRow("last instant of year 9999")
            << "9999-12-31T23:59:59Z" << QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59), Qt::UTC);
        QTest::newRow("year 10000 in UTC") << "9999-12-31T23:30:00-01:00" << QDateTime();
    }

    void reads() {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const auto date = IsoDate::fromText(text);
        QCOMPARE(date.has_value(), expected.isValid());
        if (date) {
            QCOMPARE(*date, expected);
            // What is read is written in a form that reads back the same.
            QCOMPARE(IsoDate::fromText(IsoDate::toText(*date)), date);
        }
    }
};

NERLO_TEST_MAIN(IsoDateTest)
#include "tst_isodate.moc"
