/*
 * Checks DailySummaryRepository against a new store for each test. The reads covered are ranges,
 * single days and the earliest key. Upsert must replace the row of its day and leave the store
 * unchanged when any step fails. Failed reads must give empty results. The goal streak is counted
 * from the logical day, and WeekAggregate's week figures are checked too. Each test builds a
 * Fixture, seeds summaries through upsert and waits on every future with Testing::await, so every
 * step finishes before the next starts.
 */
#include "LogCapture.h"
#include "StoreTesting.h"
#include "TestClock.h"
#include "TestMain.h"
#include "app/records/core/DayKey.h"
#include "app/records/store/DailySummaryRepository.h"
#include "app/records/store/StoreRows.h"
#include "app/records/store/UserProfileRepository.h"
#include "app/records/store/WeekAggregate.h"

#include <QSqlQuery>

using namespace Nerlo;

namespace {

// Every summary gets this one creation time, so whole summaries read back from the store compare
// equal to the ones written.
const QDateTime sealedAt(QDate(2025, 3, 9), QTime(3, 0), Qt::UTC);

// The goal-hit flag comes from DailySummary::isGoalHit, the same rule the repository keeps. The
// streak rows use 2000 against the goal of 2000 as a hit and 1999 as a miss, so equality counts as
// a hit.
DailySummary makeSummary(const QString& dayKey, double total, double goal = 2000) {
    return DailySummary{QUuid::createUuid(), dayKey, total, goal, DailySummary::isGoalHit(total, goal), sealedAt};
}

// The key must parse, since the optional from DayKey::parse is dereferenced unchecked; for example
// daysBefore("2025-03-08", 2) gives "2025-03-06".
QString daysBefore(const QString& key, int days) {
    return DayKey::format(DayKey::parse(key)->addDays(-days));
}

// Counts rows with plain SQL past the repository, so a duplicate row for one day would show here
// even if summary() hid it.
int summaryRows(PersistenceController& store) {
    QSqlQuery query = store.viewContext().exec(QStringLiteral("SELECT COUNT(*) FROM CDDailySummary"));
    query.next();
    return query.value(0).toInt();
}

// A store and a repository whose clock stands at 2025-03-08 13:00 in Berlin (logical day "2025-03-08").
struct Fixture {
    // Members are built in the order declared, so the store and the clock exist before the
    // repository takes them.
    PersistenceController store{true};
    Testing::TestClock clock;
    DailySummaryRepository repository{store, clock};
    const QString today = QStringLiteral("2025-03-08");

    // Each upsert is awaited before the next, so later summaries for the same day replace earlier
    // ones in list order.
    void seed(const QList<DailySummary>& summaries) {
        for (const DailySummary& summary : summaries)
            Testing::await(repository.upsert(summary));
    }
    int streak() { return Testing::await(repository.currentStreak()); }
};

} // namespace

class DailySummaryRepositoryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every read on an empty store has its own empty answer: a streak of 0, no earliest key, an
    // empty range over all possible keys, no summary, and the default start hour.
    void anEmptyStoreHasNoHistory() {
        Fixture f;
        QCOMPARE(f.streak(), 0);
        QCOMPARE(Testing::await(f.repository.earliestDayKey()), std::nullopt);
        QVERIFY(Testing::await(f.repository.summaries(QStringLiteral("0001-01-01"), QStringLiteral("9999-12-31")))
                    .isEmpty());
        QCOMPARE(Testing::await(f.repository.summary(f.today)), std::nullopt);
        QCOMPARE(Testing::await(f.repository.profileDayStartHour()), DayKey::defaultDayStartHour);
    }

    void rangesIncludeBothEndsAndTheEarliestKeyIsTheOldest() {
        Fixture f;
        const DailySummary first = makeSummary(QStringLiteral("2025-03-01"), 2100);
        const DailySummary third = makeSummary(QStringLiteral("2025-03-03"), 1200);
        const DailySummary fifth = makeSummary(QStringLiteral("2025-03-05"), 0);
        const DailySummary seventh = makeSummary(QStringLiteral("2025-03-07"), 2000);
        // Written out of order: reads sort by day key, not by insertion.
        f.seed({seventh, third, first, fifth});

        const auto range = [&](const char* from, const char* to) {
            return Testing::await(f.repository.summaries(QLatin1String(from), QLatin1String(to)));
        };
        // Both bounds are inclusive: the 3rd and the 7th are in, and the missing 4th and 6th leave
        // no placeholder.
        QCOMPARE(range("2025-03-03", "2025-03-07"), (QList<DailySummary>{third, fifth, seventh}));
        QCOMPARE(range("2025-03-02", "2025-03-06"), (QList<DailySummary>{third, fifth}));
        QCOMPARE(range("2025-03-05", "2025-03-05"), QList<DailySummary>{fifth});
        QVERIFY(range("2025-03-04", "2025-03-04").isEmpty());
        // Reversed bounds match nothing and are not swapped.
        QVERIFY(range("2025-03-07", "2025-03-01").isEmpty());

        QCOMPARE(Testing::await(f.repository.earliestDayKey()), QStringLiteral("2025-03-01"));
        QCOMPARE(Testing::await(f.repository.summary(QStringLiteral("2025-03-05"))), fifth);
        QCOMPARE(Testing::await(f.repository.summary(QStringLiteral("2025-03-06"))), std::nullopt);
    }

    void upsertReplacesTheRowOfItsDay() {
        Testing::LogCapture log;
        Fixture f;
        const DailySummary sealed = makeSummary(QStringLiteral("2025-03-07"), 1500);
        f.seed({sealed, makeSummary(QStringLiteral("2025-03-06"), 900)});
        // The first match uses the full category prefix, which pins the message to the persistence
        // category.
        QCOMPARE(log.matching(QStringLiteral("studio.quendrel.Nerlo.persistence: Upserted DailySummary for 2025-03-07"))
                     .size(),
                 1);

        // A reseal brings a new identity and creation time along with the corrected amounts.
        DailySummary resealed = makeSummary(sealed.dayKey, 2500, 2400);
        resealed.createdAt = sealedAt.addDays(2);
        // Upserting the same reseal twice still leaves one row for the day, and each upsert logs,
        // giving three lines for the 7th in all.
        f.seed({resealed, resealed});
        QCOMPARE(Testing::await(f.repository.summary(sealed.dayKey)), resealed);
        QCOMPARE(summaryRows(f.store), 2);
        QCOMPARE(log.matching(QStringLiteral("Upserted DailySummary for 2025-03-07")).size(), 3);
    }

    void upsertLeavesTheStoreUnchangedWhenAnyStepFails_data() {
        QTest::addColumn<bool>("dayExists");
        QTest::newRow("new day") << false;
        QTest::newRow("existing day") << true;
    }

    void upsertLeavesTheStoreUnchangedWhenAnyStepFails() {
        QFETCH(bool, dayExists);
        Fixture f;
        f.seed({makeSummary(QStringLiteral("2025-03-06"), 2200)});
        if (dayExists)
            f.seed({makeSummary(QStringLiteral("2025-03-07"), 800)});
        const DailySummary summary = makeSummary(QStringLiteral("2025-03-07"), 2300);
        // The helper makes each operation of the upsert fail in turn until a try goes through, and
        // returns how many tries failed. The summary and row count afterwards show that no failed
        // try left a partial write, in both the new-day and existing-day cases.
        const int failures = Testing::failEachOperationUntilSuccess<QFuture<void>>(
            f.store, [&] { return f.repository.upsert(summary); });
        QVERIFY(failures >= 1);
        QCOMPARE(Testing::await(f.repository.summary(summary.dayKey)), summary);
        QCOMPARE(summaryRows(f.store), 2);
    }

    void readsTurnFailuresIntoEmptyResults() {
        Fixture f;
        f.seed({makeSummary(QStringLiteral("2025-03-07"), 2500), makeSummary(f.today, 2500)});
        // The profile is written straight through a background context so that the hour 6 is
        // present when the failing reads are tried.
        Testing::await(f.store.performBackground("Test", [](StoreContext& context) {
            UserProfile profile;
            profile.id = QUuid::createUuid();
            profile.dayStartHour = 6;
            UserProfileRepository::upsert(profile, context);
        }));

        // Each failOperation(0) makes the first store operation of the next call fail, and every
        // read answers with its empty value instead of an error.
        f.store.failOperation(0);
        QCOMPARE(Testing::await(f.repository.summary(f.today)), std::nullopt);
        f.store.failOperation(0);
        QVERIFY(Testing::await(f.repository.summaries(f.today, f.today)).isEmpty());
        f.store.failOperation(0);
        QCOMPARE(Testing::await(f.repository.earliestDayKey()), std::nullopt);
        f.store.failOperation(0);
        QCOMPARE(Testing::await(f.repository.profileDayStartHour()), DayKey::defaultDayStartHour);
        // The hour falls back to the default and the summaries are read as usual; a failed summary read
        // ends the count.
        f.store.failOperation(0);
        QCOMPARE(f.streak(), 2);
        // With index 1, the hour read passes and the next operation, a summary read, fails, so no
        // day is counted.
        f.store.failOperation(1);
        QCOMPARE(f.streak(), 0);
        // With -1 the next read is not failed, and the stored hour 6 comes back.
        f.store.failOperation(-1);
        QCOMPARE(Testing::await(f.repository.profileDayStartHour()), 6);
    }

    // Each character of `days` is one logical day, today first: 'H' a summary that hit its goal, 'M' one
    // that missed it, '-' no summary.
    void streak_data() {
        QTest::addColumn<QString>("days");
        QTest::addColumn<QStringList>("oddKeys");
        QTest::addColumn<int>("streak");

        // Today's hit starts the count; the gap after four hits stops it before the last H.
        QTest::newRow("today and three days before") << QStringLiteral("HHHH-H") << QStringList() << 4;
        // Without a summary for today the count starts from yesterday.
        QTest::newRow("today not sealed yet") << QStringLiteral("-HH-H") << QStringList() << 2;
        // A missed today is treated like an unsealed one: the count starts at yesterday.
        QTest::newRow("today sealed but missed") << QStringLiteral("MHHMH") << QStringList() << 2;
        // Today alone counts when yesterday has no summary.
        QTest::newRow("today hit, yesterday missing") << QStringLiteral("H-HH") << QStringList() << 1;
        // Neither today nor yesterday hit, so older hits do not count.
        QTest::newRow("nothing today or yesterday") << QStringLiteral("--HHH") << QStringList() << 0;
        QTest::newRow("yesterday missed") << QStringLiteral("-MHHH") << QStringList() << 0;
        QTest::newRow("a day without a summary breaks the run") << QStringLiteral("-HH-HHH") << QStringList() << 2;
        QTest::newRow("a missed day breaks the run") << QStringLiteral("-HHHMHH") << QStringList() << 3;
        QTest::newRow("only today") << QStringLiteral("H") << QStringList() << 1;
        // Rows whose key is no day at all sit between real days in key order; they are no gap.
        QTest::newRow("odd keys are not days")
            << QStringLiteral("HHHH") << QStringList{QStringLiteral("2025-03-06x"), QStringLiteral("2025-03-07 ")} << 4;
    }

    void streak() {
        QFETCH(QString, days);
        QFETCH(QStringList, oddKeys);
        QFETCH(int, streak);
        Fixture f;
        QList<DailySummary> summaries;
        // Index i is i days before today, so position 0 is today; '-' adds nothing for that day.
        for (int i = 0; i < days.size(); ++i) {
            if (days[i] != u'-')
                summaries.append(makeSummary(daysBefore(f.today, i), days[i] == u'H' ? 2000 : 1999));
        }
        for (const QString& key : oddKeys)
            summaries.append(makeSummary(key, 2500));
        f.seed(summaries);
        QCOMPARE(f.streak(), streak);
    }

    void streakCountsFromTheProfilesLogicalDay() {
        Fixture f;
        // 05:30 in Berlin: still the day before for a day that starts at 6, already the 8th for one at 4.
        f.clock.setNow(QDateTime(QDate(2025, 3, 8), QTime(4, 30), Qt::UTC));
        f.seed({makeSummary(QStringLiteral("2025-03-07"), 500), makeSummary(QStringLiteral("2025-03-06"), 2500),
                makeSummary(QStringLiteral("2025-03-05"), 2500)});
        // Without a profile the logical day is the 8th, which has no summary, and the 7th missed
        // at 500, so the streak is 0.
        QCOMPARE(f.streak(), 0);

        UserProfile profile;
        profile.id = QUuid::createUuid();
        profile.dayStartHour = 6;
        UserProfileRepository profiles(f.store);
        Testing::await(profiles.save(profile));
        QCOMPARE(Testing::await(f.repository.profileDayStartHour()), 6);
        // At hour 6 today is the 7th, a miss, so the count starts from yesterday: the 6th and 5th
        // make 2.
        QCOMPARE(f.streak(), 2);
    }

    void weekAggregate_data() {
        QTest::addColumn<QList<double>>("totals");
        QTest::addColumn<double>("average");
        QTest::addColumn<int>("hits");
        QTest::addColumn<int>("best");  // index into totals, -1 for none
        QTest::addColumn<int>("worst"); // index into totals, -1 for none

        // With no days, the average is 0 and there is neither a best nor a worst day.
        QTest::newRow("empty") << QList<double>{} << 0.0 << 0 << -1 << -1;
        QTest::newRow("one day is best and worst") << QList<double>{1200} << 1200.0 << 0 << 0 << 0;
        // 2700 over 5 days gives 540. The 800s at indices 1 and 2 tie for best, and the 300s at 3
        // and 4 tie for worst; the earlier day wins each time.
        QTest::newRow("ties go to the earliest") << QList<double>{500, 800, 800, 300, 300} << 540.0 << 0 << 1 << 3;
        // Zero days count in the average: 4400 over all 7 days. Only 2400 and 2000 reach the 2000
        // goal, and the first zero is the worst.
        QTest::newRow("empty days count in the average")
            << QList<double>{0, 2400, 0, 2000, 0, 0, 0} << 4400.0 / 7 << 2 << 1 << 0;
    }

    void weekAggregate() {
        QFETCH(QList<double>, totals);
        QFETCH(double, average);
        QFETCH(int, hits);
        QFETCH(int, best);
        QFETCH(int, worst);
        QList<DailySummary> summaries;
        for (int i = 0; i < totals.size(); ++i)
            summaries.append(makeSummary(daysBefore(QStringLiteral("2025-03-08"), 6 - i), totals[i]));

        const WeekAggregate aggregate(summaries);
        QCOMPARE(aggregate.averageMl, average);
        QCOMPARE(aggregate.goalHitCount, hits);
        QCOMPARE(aggregate.totalDays, int(totals.size()));
        const auto at = [&](int index) {
            return index < 0 ? std::optional<DailySummary>() : std::optional(summaries[index]);
        };
        QCOMPARE(aggregate.bestDay, at(best));
        QCOMPARE(aggregate.worstDay, at(worst));
    }
};

NERLO_TEST_MAIN(DailySummaryRepositoryTest)
#include "tst_dailysummaryrepository.moc"
