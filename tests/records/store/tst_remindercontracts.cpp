/*
 * Checks the reminder contract helpers: that latestDate picks the latest of a list of instants,
 * that enumerations map to and from their stored text only on an exact match, and that
 * ReminderLogAction equality takes presetId into account.
 */
#include "TestMain.h"
#include "app/records/store/ReminderContracts.h"

using namespace Nerlo;

using DateList = QList<QDateTime>;

class ReminderContractsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void latestDatePicksTheLatest_data() {
        QTest::addColumn<DateList>("instants");
        QTest::addColumn<QDateTime>("latest");

        // b is one second after a and c one day after, so the rows cover gaps of both a second and
        // a day.
        const QDateTime a(QDate(2025, 3, 8), QTime(9, 0), Qt::UTC);
        const QDateTime b = a.addSecs(1);
        const QDateTime c = a.addDays(1);
        // An empty list expects an invalid QDateTime, which the test reads as "no result".
        QTest::newRow("none") << DateList{} << QDateTime();
        QTest::newRow("one") << DateList{a} << a;
        QTest::newRow("latest first") << DateList{c, a, b} << c;
        QTest::newRow("latest in the middle") << DateList{a, c, b} << c;
        QTest::newRow("latest last, a second apart") << DateList{a, b} << b;
        // QDateTime compares instants, so b moved to UTC+1 still wins over a and still compares
        // equal to b.
        QTest::newRow("same instant in another zone") << DateList{a, b.toOffsetFromUtc(3600)} << b;
    }

    void latestDatePicksTheLatest() {
        QFETCH(DateList, instants);
        QFETCH(QDateTime, latest);
        const auto result = latestDate(instants);
        // Whether there is a result must match whether the expected date is valid, so the empty
        // row passes only when latestDate returns no value.
        QCOMPARE(result.has_value(), latest.isValid());
        if (result)
            QCOMPARE(*result, latest);
    }

    void reminderModeAcceptsOnlyItsExactTexts() {
        QCOMPARE(fromStoredText<ReminderMode>(u"silent"), ReminderMode::silent);
        QCOMPARE(fromStoredText<ReminderMode>(u"notification"), ReminderMode::notification);
        // Matching is case-sensitive: "Silent" and the empty text both give no value.
        QCOMPARE(fromStoredText<ReminderMode>(u"Silent"), std::nullopt);
        QCOMPARE(fromStoredText<ReminderMode>(u""), std::nullopt);
        // The first entry of allCases is notification.
        QCOMPARE(allCases<ReminderMode>().front().first, ReminderMode::notification);
        QCOMPARE(toStoredText(SnoozeDuration::hour1), QStringLiteral("hour1"));
    }

    void logActionsDifferingInPresetAreUnequal() {
        const ReminderLogAction withPreset{QStringLiteral("Log Tea"), QUuid::createUuid(), 250};
        ReminderLogAction plainGlass = withPreset;
        // The copy differs only in its cleared presetId, and that alone must make the two unequal.
        plainGlass.presetId.reset();
        QVERIFY(withPreset != plainGlass);
    }
};

NERLO_TEST_MAIN(ReminderContractsTest)
#include "tst_remindercontracts.moc"
