/*
 * Checks DayKey, which names the day an instant belongs to with "yyyy-MM-dd" text when days start
 * at a chosen wall-clock hour instead of midnight. The rows, in Berlin, cover ordinary days, month
 * and year ends, leap years and both daylight-saving nights. A minute-by-minute sweep checks that
 * the key changes exactly once a day, at the start hour. Further tests cover stepping back one
 * key, parsing and formatting keys so they sort as dates, the start of a date, and the first
 * instant a date reaches an hour in zones with odd transitions.
 */
#include "TestMain.h"
#include "app/records/core/DayKey.h"

using namespace Nerlo;

namespace {

// Reads ISO text with its Z and converts it to UTC, so every expected instant has the same time
// spec as the values it is compared with.
QDateTime utc(const char* text) {
    return QDateTime::fromString(QLatin1String(text), Qt::ISODate).toUTC();
}

// The zone passed explicitly in most checks, so they do not depend on the process zone.
const QTimeZone berlin("Europe/Berlin");

} // namespace

class DayKeyTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a UTC instant, the day-start hour and the key expected for Berlin.
    void dayKey_data() {
        QTest::addColumn<QDateTime>("instant");
        QTest::addColumn<int>("dayStartHour");
        QTest::addColumn<QString>("expected");

        // Wall-clock times are in Berlin: CET is UTC+1, CEST UTC+2.
        QTest::newRow("02:10 belongs to the day before") << utc("2025-03-08T01:10:00Z") << 4 << "2025-03-07";
        // 02:59 UTC is 03:59 CET, one minute short of hour 4, so it still counts towards 7 March.
        QTest::newRow("hour 4, 03:59") << utc("2025-03-08T02:59:00Z") << 4 << "2025-03-07";
        QTest::newRow("hour 4, 04:00") << utc("2025-03-08T03:00:00Z") << 4 << "2025-03-08";
        // 01:59:59 UTC is 02:59:59 CET, one second before hour 3.
        QTest::newRow("hour 3, 02:59") << utc("2025-03-08T01:59:59Z") << 3 << "2025-03-07";
        QTest::newRow("hour 3, 03:00") << utc("2025-03-08T02:00:00Z") << 3 << "2025-03-08";
        QTest::newRow("hour 6, 05:59") << utc("2025-03-08T04:59:00Z") << 6 << "2025-03-07";
        QTest::newRow("hour 6, 06:00") << utc("2025-03-08T05:00:00Z") << 6 << "2025-03-08";
        // 23:30 UTC is 00:30 CET on 9 March; with hour 0 the key is the Berlin calendar date, not
        // the UTC one.
        QTest::newRow("hour 0 is the calendar date") << utc("2025-03-08T23:30:00Z") << 0 << "2025-03-09";
        // 23:00 UTC is exactly 00:00 CET, which with hour 0 already belongs to 9 March.
        QTest::newRow("hour 0 at midnight") << utc("2025-03-08T23:00:00Z") << 0 << "2025-03-09";
        // 23:30 UTC on 29 February is 00:30 on 1 March in Berlin, before hour 4, so the key stays
        // on the leap day.
        QTest::newRow("leap year, 00:30 on 1 March") << utc("2024-02-29T23:30:00Z") << 4 << "2024-02-29";
        QTest::newRow("common year, 00:30 on 1 March") << utc("2025-02-28T23:30:00Z") << 4 << "2025-02-28";
        // 02:00 UTC on 1 January is 03:00 CET, before hour 4, so it still counts towards the last
        // day of 2024.
        QTest::newRow("new year's night") << utc("2025-01-01T02:00:00Z") << 4 << "2024-12-31";
        QTest::newRow("new year, hour 0") << utc("2024-12-31T23:00:00Z") << 0 << "2025-01-01";
        // Spring forward on 30 March 2025: 02:00 CET jumps to 03:00 CEST.
        QTest::newRow("spring, 03:00 CEST, hour 3") << utc("2025-03-30T01:00:00Z") << 3 << "2025-03-30";
        // 00:59 UTC is 01:59 CET, before the jump, so with hour 3 it is still 29 March.
        QTest::newRow("spring, 01:59 CET, hour 3") << utc("2025-03-30T00:59:00Z") << 3 << "2025-03-29";
        // 01:59 UTC is 03:59 CEST: past 3 on the wall clock, but not yet hour 4.
        QTest::newRow("spring, 03:59 CEST, hour 4") << utc("2025-03-30T01:59:00Z") << 4 << "2025-03-29";
        // 02:00 UTC is 04:00 CEST, the first minute of 30 March's day with hour 4.
        QTest::newRow("spring, 04:00 CEST, hour 4") << utc("2025-03-30T02:00:00Z") << 4 << "2025-03-30";
        // Fall back on 26 October 2025: 03:00 CEST goes back to 02:00 CET, so 02:xx happens twice.
        QTest::newRow("fall, first 02:30 CEST, hour 3") << utc("2025-10-26T00:30:00Z") << 3 << "2025-10-25";
        // 01:30 UTC is the second 02:30, now in CET; both 02:30s come before hour 3, so both
        // belong to 25 October.
        QTest::newRow("fall, second 02:30 CET, hour 3") << utc("2025-10-26T01:30:00Z") << 3 << "2025-10-25";
        QTest::newRow("fall, 03:00 CET, hour 3") << utc("2025-10-26T02:00:00Z") << 3 << "2025-10-26";
        // 02:59 UTC is 03:59 CET; the same wall time in spring was an hour earlier in UTC, because
        // the offset is now only +1.
        QTest::newRow("fall, 03:59 CET, hour 4") << utc("2025-10-26T02:59:00Z") << 4 << "2025-10-25";
        QTest::newRow("fall, 04:00 CET, hour 4") << utc("2025-10-26T03:00:00Z") << 4 << "2025-10-26";
    }

    void dayKey() {
        QFETCH(QDateTime, instant);
        QFETCH(int, dayStartHour);
        QFETCH(QString, expected);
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
            QTest::addRow("spring forward, hour %d", hour) << utc("2025-03-29T06:00:00Z") << hour;
            QTest::addRow("fall back, hour %d", hour) << utc("2025-10-25T06:00:00Z") << hour;
        }
    }

    void keyChangesOnceAtTheWallClockHour() {
        QFETCH(QDateTime, from);
        QFETCH(int, dayStartHour);
        QStringList keys;
        QString previous = DayKey::dayKey(from, dayStartHour, berlin);
        // Minute steps over two days from 06:00 UTC cross two start hours, one of them on the
        // night of the change.
        for (QDateTime at = from; at < from.addDays(2); at = at.addSecs(60)) {
            const QString key = DayKey::dayKey(at, dayStartHour, berlin);
            if (key != previous) {
                // Each change must come at the minute the Berlin wall clock shows the start hour,
                // whatever UTC hour that is.
                QCOMPARE(at.toTimeZone(berlin).time(), QTime(dayStartHour, 0));
                // Keys must rise with time; for four-digit years, text order is date order.
                QVERIFY2(key > previous, qPrintable(key + QStringLiteral(" after ") + previous));
                keys.append(key);
                previous = key;
            }
        }
        // Two days swept means two changes; any more would mean the key moved back and forth or
        // changed twice on one night.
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
        // Fields must be fixed-width, unsigned ASCII digits; looser forms such as the rows below
        // give nothing, even where a lenient parser would accept them.
        QTest::newRow("one-digit month") << "2025-3-01"
                                         << "";
        QTest::newRow("trailing space") << "2025-03-01 "
                                        << "";
        QTest::newRow("signed field") << "2025-+3-01"
                                      << "";
        QTest::newRow("non-ASCII digits") << QString::fromUtf8("٢٠٢٥-03-01") << "";
    }

    void previousDayKey() {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const auto previous = DayKey::previousDayKey(key);
        if (expected.isEmpty())
            QVERIFY(!previous);
        else
            QCOMPARE(previous.value_or(QStringLiteral("<nothing>")), expected);
    }

    void parsedKeyStartsAtMidnightInTheZone() {
        // Berlin is at +1 on 30 March until 02:00, so its midnight is 23:00 UTC the day before; on
        // 31 March it is at +2, so midnight is 22:00 UTC.
        QCOMPARE(DayKey::startOfDate(u"2025-03-30", berlin), utc("2025-03-29T23:00:00Z"));
        QCOMPARE(DayKey::startOfDate(u"2025-03-31", berlin), utc("2025-03-30T22:00:00Z"));
        // Day 32 does not parse, so there is no start.
        QVERIFY(!DayKey::startOfDate(u"2025-03-32", berlin));
    }

    // Keys are compared as text in the store, so formatted keys must sort as their dates do, short years too.
    void formattedKeysSortAsDates() {
        // Year 999 is the short year: unpadded, "999" would sort after "2024" because '9' comes
        // after '2'.
        const QList<QDate> dates{QDate(999, 12, 31), QDate(1000, 1, 1),  QDate(2024, 12, 31), QDate(2025, 3, 8),
                                 QDate(2025, 3, 10), QDate(2025, 10, 1), QDate(9999, 12, 31)};
        QStringList keys;
        // The keys are built in reverse order, so the sort has work to do and a sort that did
        // nothing would fail.
        for (auto it = dates.crbegin(); it != dates.crend(); ++it)
            keys.append(DayKey::format(*it));
        keys.sort();
        QList<QDate> parsed;
        for (const QString& key : keys)
            parsed.append(DayKey::parse(key).value_or(QDate()));
        // parse must give back each date, so the sorted keys must be the dates in their order.
        QCOMPARE(parsed, dates);
    }

    void firstInstantAtHour_data() {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("hour");
        QTest::addColumn<QDateTime>("expected");

        QTest::newRow("Berlin, ordinary day")
            << "Europe/Berlin" << QDate(2025, 3, 8) << 4 << utc("2025-03-08T03:00:00Z");
        QTest::newRow("Berlin, hour 0") << "Europe/Berlin" << QDate(2025, 3, 8) << 0 << utc("2025-03-07T23:00:00Z");
        // 02:00 does not exist on 30 March; the first instant at or after it is 03:00 CEST, which
        // is 01:00 UTC, the same as for hour 3.
        QTest::newRow("Berlin, 02:00 skipped in spring")
            << "Europe/Berlin" << QDate(2025, 3, 30) << 2 << utc("2025-03-30T01:00:00Z");
        QTest::newRow("Berlin, 03:00 after the spring gap")
            << "Europe/Berlin" << QDate(2025, 3, 30) << 3 << utc("2025-03-30T01:00:00Z");
        // 02:00 happens twice; the earlier time, in CEST at 00:00 UTC, is chosen.
        QTest::newRow("Berlin, 02:00 twice in autumn")
            << "Europe/Berlin" << QDate(2025, 10, 26) << 2 << utc("2025-10-26T00:00:00Z");
        // 03:00 comes once, after the change, in CET: 02:00 UTC.
        QTest::newRow("Berlin, 03:00 after the autumn change")
            << "Europe/Berlin" << QDate(2025, 10, 26) << 3 << utc("2025-10-26T02:00:00Z");
        // Chatham moves by an hour at 02:45 standard time: 02:45 jumps to 03:45 in September, and 03:45 falls
        // back to 02:45 in April, so hour 3 is skipped on one night and happens twice on the other.
        QTest::newRow("Chatham, 03:00 skipped")
            << "Pacific/Chatham" << QDate(2025, 9, 28) << 3 << utc("2025-09-27T14:00:00Z");
        // Daylight time is +13:45, so 03:00 on 29 September is 13:15 UTC the day before.
        QTest::newRow("Chatham, day after the gap")
            << "Pacific/Chatham" << QDate(2025, 9, 29) << 3 << utc("2025-09-28T13:15:00Z");
        // 03:00 happens first at +13:45, which is 13:15 UTC, and again an hour later at +12:45;
        // the first is chosen.
        QTest::newRow("Chatham, 03:00 twice")
            << "Pacific/Chatham" << QDate(2025, 4, 6) << 3 << utc("2025-04-05T13:15:00Z");
        // UTC has no transitions, so 04:00 on the wall clock is 04:00 UTC.
        QTest::newRow("UTC") << "UTC" << QDate(2025, 3, 30) << 4 << utc("2025-03-30T04:00:00Z");
        // Samoa skipped 30 December 2011 whole: its hours start where the next day's do.
        QTest::newRow("Samoa, a skipped date")
            << "Pacific/Apia" << QDate(2011, 12, 30) << 4 << utc("2011-12-30T10:00:00Z");
    }

    void firstInstantAtHour() {
        QFETCH(QString, zone);
        QFETCH(QDate, date);
        QFETCH(int, hour);
        QFETCH(QDateTime, expected);
        // QTimeZone takes its IANA id as bytes, hence toLatin1.
        const QTimeZone timeZone(zone.toLatin1());
        QVERIFY(timeZone.isValid());
        const QDateTime instant = DayKey::firstInstantAtHour(date, hour, timeZone);
        QCOMPARE(instant, expected);
        // Nothing earlier on that date reaches the hour.
        const QDateTime before = instant.addSecs(-1).toTimeZone(timeZone);
        // The second before, seen in the zone, must be on an earlier date or before the hour. For
        // the Samoa row, the second before 10:00 UTC is 23:59:59 on 29 December local time, an
        // earlier date.
        QVERIFY(before.date() < date || before.time() < QTime(hour, 0));
    }
};

NERLO_TEST_MAIN(DayKeyTest)
#include "tst_daykey.moc"
