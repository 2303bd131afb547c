/*
 * Checks IsoDate, which writes a QDateTime as UTC text to whole seconds and reads back only one
 * strict form: a four-digit year, two-digit fields, an upper-case T, seconds, and either Z or a
 * ±hh:mm offset. reads_data lists accepted texts with the UTC instant each must give, and rejected
 * texts paired with an invalid QDateTime. reads compares the result with that, and for each
 * accepted text it also checks that writing the instant and reading it again gives the same value.
 */
#include "TestMain.h"
#include "platform/core/IsoDate.h"

#include <QTimeZone>

using namespace Nerlo;

class IsoDateTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writesUtcToWholeSeconds() {
        // In March, Berlin is UTC+1, so 11:15:30.999 there is written as 10:15:30Z: the zone is
        // converted to UTC and the 999 milliseconds are dropped, not rounded up to 31.
        const QDateTime berlin(QDate(2025, 3, 8), QTime(11, 15, 30, 999), QTimeZone("Europe/Berlin"));
        QCOMPARE(IsoDate::toText(berlin), QStringLiteral("2025-03-08T10:15:30Z"));
    }

    void reads_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected"); // invalid: rejected
        // The one instant that the Z, offset, minus-zero, minutes and largest-offset rows must all
        // resolve to.
        const QDateTime instant(QDate(2025, 3, 8), QTime(10, 15, 30), Qt::UTC);
        QTest::newRow("Z") << "2025-03-08T10:15:30Z" << instant;
        // 11:15:30 at +01:00 less one hour is 10:15:30 UTC, and the next row's 05:15:30 at -05:00
        // plus five hours is the same instant.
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
        // Date and time are each valid, but 00:30 at +01:00 is 23:30 UTC on the last day of year
        // 0, outside years 1 to 9999, so the text is rejected; the year 10000 row is the mirror
        // case at the other end.
        QTest::newRow("year 0 in UTC") << "0001-01-01T00:30:00+01:00" << QDateTime();
        QTest::newRow("last instant of year 9999")
            << "9999-12-31T23:59:59Z" << QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59), Qt::UTC);
        QTest::newRow("year 10000 in UTC") << "9999-12-31T23:30:00-01:00" << QDateTime();
        QTest::newRow("year 0") << "0000-06-01T12:00:00Z" << QDateTime();
        QTest::newRow("zero offset with a minus") << "2025-03-08T10:15:30-00:00" << instant;
        QTest::newRow("offset of minutes") << "2025-03-08T15:45:30+05:30" << instant;
        // 10:14:30 less 23 h 59 min is 10:15:30 the day before, so +23:59 is the largest offset
        // accepted; hour 24 and minute 60 in an offset are out of range.
        QTest::newRow("largest offset") << "2025-03-09T10:14:30+23:59" << instant;
        QTest::newRow("offset hour 24") << "2025-03-09T10:15:30+24:00" << QDateTime();
        QTest::newRow("offset minute 60") << "2025-03-08T11:15:30+00:60" << QDateTime();
        QTest::newRow("offset without colon") << "2025-03-08T11:15:30+0100" << QDateTime();
        QTest::newRow("offset of hours only") << "2025-03-08T11:15:30+01" << QDateTime();
        QTest::newRow("offset and Z") << "2025-03-08T11:15:30+01:00Z" << QDateTime();
        QTest::newRow("other sign") << QString::fromUtf8("2025-03-08T05:15:30\u221205:00") << QDateTime();
        QTest::newRow("lower-case t") << "2025-03-08t10:15:30Z" << QDateTime();
        QTest::newRow("lower-case z") << "2025-03-08T10:15:30z" << QDateTime();
        QTest::newRow("fraction before an offset") << "2025-03-08T11:15:30.5+01:00" << QDateTime();
        QTest::newRow("comma fraction") << "2025-03-08T10:15:30,0Z" << QDateTime();
        QTest::newRow("no seconds") << "2025-03-08T10:15Z" << QDateTime();
        QTest::newRow("one-digit month") << "2025-3-08T10:15:30Z" << QDateTime();
        QTest::newRow("five-digit year") << "12025-03-08T10:15:30Z" << QDateTime();
        QTest::newRow("signed year") << "+2025-03-08T10:15:30Z" << QDateTime();
        QTest::newRow("slashes") << "2025/03/08T10:15:30Z" << QDateTime();
        QTest::newRow("29 February of a leap year")
            << "2024-02-29T12:00:00Z" << QDateTime(QDate(2024, 2, 29), QTime(12, 0), Qt::UTC);
        QTest::newRow("29 February of another year") << "2025-02-29T12:00:00Z" << QDateTime();
        QTest::newRow("day 0") << "2025-03-00T10:15:30Z" << QDateTime();
        QTest::newRow("31 April") << "2025-04-31T10:15:30Z" << QDateTime();
        QTest::newRow("minute 60") << "2025-03-08T10:60:30Z" << QDateTime();
        // Second 60 is rejected even on a day that had a leap second.
        QTest::newRow("leap second") << "2016-12-31T23:59:60Z" << QDateTime();
        QTest::newRow("leading blank") << " 2025-03-08T10:15:30Z" << QDateTime();
        QTest::newRow("trailing blank") << "2025-03-08T10:15:30Z " << QDateTime();
        QTest::newRow("full-width digits")
            << QString::fromUtf8("\uFF12\uFF10\uFF12\uFF15-03-08T10:15:30Z") << QDateTime();
        // The explicit length of 21 keeps the trailing NUL, which a null-terminated conversion
        // would drop, so the parser must treat it as text after the zone.
        QTest::newRow("NUL after the zone") << QString::fromUtf16(u"2025-03-08T10:15:30Z\0", 21) << QDateTime();
    }

    void reads() {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const auto date = IsoDate::fromText(text);
        // Acceptance must match exactly: a rejected text gives an empty optional, an accepted one
        // a value.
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
