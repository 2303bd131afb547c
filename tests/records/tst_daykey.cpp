/*
 * Checks DayKey, which turns an instant into a zero-padded year-month-day key for the wall-clock
 * date in a time zone. Wall-clock times before the day-start hour count toward the previous date.
 * The tests trace instants across both daylight-saving nights in Berlin, walk two whole days
 * minute by minute to confirm the key changes exactly at the wall-clock hour, and feed
 * previousDayKey both valid keys and malformed ones that must yield nothing. Other cases check
 * startOfDate's midnight instants and that keys sort as dates.
 */
#include "TestMain.h"
#include "app/records/DayKey.h"

using namespace Nerlo;

namespace {

// Rows are written as UTC ISO strings with Z and converted to UTC, so each one names an instant
// rather than a local time.
QDateTime utc(const char* text) {
    return QDateTime::fromString(QLatin1String(text), Qt::ISODate).toUTC();
}

// A named zone, so the daylight-saving transitions apply to every conversion below.
const QTimeZone berlin("Europe/Berlin");

} // namespace

class DayKeyTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dayKey_data() {
        QTest::addColumn<QDateTime>("instant");
        QTest::addColumn<int>("dayStartHour");
        QTest::addColumn<QString>("expected");

        // Wall-clock times are in Berlin: CET is UTC+1, CEST UTC+2.
        QTest::newRow("02:10 belongs to the day before") << utc("2025-03-08T01:10:00Z") << 4 << "2025-03-07";
        // 02:59Z is 03:59 CET, still before hour 4, so the key is the previous date; one minute
        // later it reaches 04:00 and the date is kept.
        QTest::newRow("hour 4, 03:59") << utc("2025-03-08T02:59:00Z") << 4 << "2025-03-07";
        QTest::newRow("hour 4, 04:00") << utc("2025-03-08T03:00:00Z") << 4 << "2025-03-08";
        QTest::newRow("hour 3, 02:59") << utc("2025-03-08T01:59:59Z") << 3 << "2025-03-07";
        QTest::newRow("hour 3, 03:00") << utc("2025-03-08T02:00:00Z") << 3 << "2025-03-08";
        QTest::newRow("hour 6, 05:59") << utc("2025-03-08T04:59:00Z") << 6 << "2025-03-07";
        QTest::newRow("hour 6, 06:00") << utc("2025-03-08T05:00:00Z") << 6 << "2025-03-08";
        // With hour 0 the key is the plain calendar date: 23:30Z is already 00:30 CET on the next
        // day.
        QTest::newRow("hour 0 is the calendar date") << utc("2025-03-08T23:30:00Z") << 0 << "2025-03-09";
        QTest::newRow("hour 0 at midnight") << utc("2025-03-08T23:00:00Z") << 0 << "2025-03-09";
        // 23:30Z is 00:30 local on the first of the month, before hour 4, so the key falls on the
        // last day of the previous month, the leap day in the leap year.
        QTest::newRow("leap year, 00:30 on 1 March") << utc("2024-02-29T23:30:00Z") << 4 << "2024-02-29";
        QTest::newRow("common year, 00:30 on 1 March") << utc("2025-02-28T23:30:00Z") << 4 << "2025-02-28";
        QTest::newRow("new year's night") << utc("2025-01-01T02:00:00Z") << 4 << "2024-12-31";
        QTest::newRow("new year, hour 0") << utc("2024-12-31T23:00:00Z") << 0 << "2025-01-01";
        // Spring forward on 30 March 2025: 02:00 CET jumps to 03:00 CEST.
        QTest::newRow("spring, 03:00 CEST, hour 3") << utc("2025-03-30T01:00:00Z") << 3 << "2025-03-30";
        // 00:59Z is 01:59 CET, and the next minute the clock reads 03:00 CEST, so hour 3 begins
        // the day one minute later.
        QTest::newRow("spring, 01:59 CET, hour 3") << utc("2025-03-30T00:59:00Z") << 3 << "2025-03-29";
        // 01:59Z is 03:59 CEST, still before hour 4.
        QTest::newRow("spring, 03:59 CEST, hour 4") << utc("2025-03-30T01:59:00Z") << 4 << "2025-03-29";
        QTest::newRow("spring, 04:00 CEST, hour 4") << utc("2025-03-30T02:00:00Z") << 4 << "2025-03-30";
        // Fall back on 26 October 2025: 03:00 CEST goes back to 02:00 CET, so 02:xx happens twice.
        QTest::newRow("fall, first 02:30 CEST, hour 3") << utc("2025-10-26T00:30:00Z") << 3 << "2025-10-25";
        // 01:30Z is the second 02:30, now in CET; both 02:30s come before 03:00 and share the
        // previous date.
        QTest::newRow("fall, second 02:30 CET, hour 3") << utc("2025-10-26T01:30:00Z") << 3 << "2025-10-25";
        QTest::newRow("fall, 03:00 CET, hour 3") << utc("2025-10-26T02:00:00Z") << 3 << "2025-10-26";
        // 02:59Z is 03:59 CET, so with hour 4 the fall-back day has not yet begun.
        QTest::newRow("fall, 03:59 CET, hour 4") << utc("2025-10-26T02:59:00Z") << 4 << "2025-10-25";
        QTest::newRow("fall, 04:00 CET, hour 4") << utc("2025-10-26T03:00:00Z") << 4 << "2025-10-26";
    }

    void dayKey() {
        QFETCH(QDateTime, instant);
        QFETCH(int, dayStartHour);
        QFETCH(QString, expected);
        // The explicit zone is checked first, then the same instant with the default zone, which
        // must agree.
        QCOMPARE(DayKey::dayKey(instant, dayStartHour, berlin), expected);
        // The process zone is Berlin too (TZ is fixed for the test), and is what callers use by default.
        QCOMPARE(DayKey::dayKey(instant, dayStartHour), expected);
    }

    // Across both daylight-saving nights, the key changes exactly once a day, exactly when the wall clock
    // reaches the day-start hour, the moment the rollover fires.
    void keyChangesOnceAtTheWallClockHour_data() {
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<int>("dayStartHour");
        for (int hour : {3, 4, 5, 6}) {
            // 06:00Z is 07:00 CET on the day before each switch, so two days cover the switch
            // night and the night after it.
            QTest::addRow("spring forward, hour %d", hour) << utc("2025-03-29T06:00:00Z") << hour;
            QTest::addRow("fall back, hour %d", hour) << utc("2025-10-25T06:00:00Z") << hour;
        }
    }

    void keyChangesOnceAtTheWallClockHour() {
        QFETCH(QDateTime, from);
        QFETCH(int, dayStartHour);
        QStringList keys;
        QString previous = DayKey::dayKey(from, dayStartHour, berlin);
        // Steps one minute at a time and inspects the instant at which the key changes.
        for (QDateTime at = from; at < from.addDays(2); at = at.addSecs(60)) {
            const QString key = DayKey::dayKey(at, dayStartHour, berlin);
            if (key != previous) {
                // Each change must fall exactly at hour:00 local, including on the short and long
                // nights.
                QCOMPARE(at.toTimeZone(berlin).time(), QTime(dayStartHour, 0));
                // Keys are compared as strings, which follows the date order because every field
                // is zero-padded.
                QVERIFY2(key > previous, qPrintable(key + QStringLiteral(" after ") + previous));
                keys.append(key);
                previous = key;
            }
        }
        // Two days must give exactly two changes, never a double or skipped day.
        QCOMPARE(keys.size(), 2);
    }

    void previousDayKey_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected"); // empty: nothing

        QTest::newRow("mid-month") << "2025-03-09"
                                   << "2025-03-08";
        QTest::newRow("first of a month") << "2025-05-01"
                                          << "2025-04-30";
        QTest::newRow("leap day") << "2024-03-01"
                                  << "2024-02-29";
        QTest::newRow("common year") << "2025-03-01"
                                     << "2025-02-28";
        QTest::newRow("year end") << "2025-01-01"
                                  << "2024-12-31";
        QTest::newRow("across spring forward") << "2025-03-31"
                                               << "2025-03-30";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("month 13") << "2025-13-01"
                                  << "";
        QTest::newRow("30 February") << "2025-02-30"
                                     << "";
        QTest::newRow("a word") << "yesterday"
                                << "";
        QTest::newRow("one-digit month") << "2025-3-01"
                                         << "";
        QTest::newRow("trailing space") << "2025-03-01 "
                                        << "";
        QTest::newRow("signed field") << "2025-+3-01"
                                      << "";
        // Arabic-Indic digits are refused, so only ASCII digits make a key.
        QTest::newRow("non-ASCII digits") << QString::fromUtf8("٢٠٢٥-03-01") << "";
    }

    void previousDayKey() {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const auto previous = DayKey::previousDayKey(key);
        // An empty expected value means previousDayKey must return nothing; otherwise value_or
        // puts a placeholder into the failure message instead of throwing.
        if (expected.isEmpty())
            QVERIFY(!previous);
        else
            QCOMPARE(previous.value_or(QStringLiteral("<nothing>")), expected);
    }

    void parsedKeyStartsAtMidnightInTheZone() {
        // Midnight in Berlin is 23:00Z the day before under CET and 22:00Z under CEST, so the
        // first key after the switch starts an hour earlier in UTC.
        QCOMPARE(DayKey::startOfDate(u"2025-03-30", berlin), utc("2025-03-29T23:00:00Z"));
        QCOMPARE(DayKey::startOfDate(u"2025-03-31", berlin), utc("2025-03-30T22:00:00Z"));
        // A day that does not exist gives no instant.
        QVERIFY(!DayKey::startOfDate(u"2025-03-32", berlin));
    }

    void keysSortAsDates() {
        QStringList keys{QStringLiteral("2025-03-10"), QStringLiteral("2024-12-31"), QStringLiteral("2025-03-09"),
                         QStringLiteral("2025-03-08")};
        // Fixed-width, zero-padded keys sort lexicographically into date order, across year ends
        // too.
        keys.sort();
        QCOMPARE(keys, (QStringList{QStringLiteral("2024-12-31"), QStringLiteral("2025-03-08"),
                                    QStringLiteral("2025-03-09"), QStringLiteral("2025-03-10")}));
    }
};

NERLO_TEST_MAIN(DayKeyTest)
#include "tst_daykey.moc"
