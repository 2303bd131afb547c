/*
 * Tests when the caffeine notice posts. A service built over a fresh settings store, with a fake
 * that keeps the posted bodies, is handed successive lists of one day's logs. Each test then
 * checks the bodies posted and the day mark kept in the reminder state. The first list only sets
 * the baseline. A later list posts when the day's total goes from at most the 400 mg limit the
 * body names to above it, at most once per day key. Nothing posts while tracking is off or once
 * the day is already marked, even when the mark was made in silent mode by an earlier service.
 */
#include "LogCapture.h"
#include "ReminderFakes.h"
#include "TestMain.h"
#include "app/records/store/SettingsStore.h"
#include "app/services/hydration/CaffeineNoticeService.h"
#include "app/services/hydration/NotificationService.h"
#include "platform/core/JsonSettings.h"

#include <QTemporaryDir>

using namespace Nerlo;

namespace {

class FakeNotices final : public NoticePosting {
public:
    QStringList bodies;
    QFuture<void> postNotice(const QString&, const QString& body) override {
        bodies << body;
        return Testing::ready();
    }
};

// Builds one log per caffeine amount, each with a fresh id and the same day key, so that a list
// models one day's feed.
QList<HydrationLog> logs(std::initializer_list<double> caffeine, const QString& dayKey = QStringLiteral("2025-03-08")) {
    QList<HydrationLog> list;
    for (double mg : caffeine) {
        HydrationLog log;
        log.id = QUuid::createUuid();
        log.caffeineMg = mg;
        log.assignedDayKey = dayKey;
        list << log;
    }
    return list;
}

} // namespace

class TestCaffeineNotice : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    int m_runs = 0;
    std::unique_ptr<QSettings> m_defaults;
    std::unique_ptr<SettingsStore> m_settings;
    FakeNotices m_notices;

    // Delivers the lists one after another, as the feed would, and lets the posting run.
    void deliver(CaffeineNoticeService& service, const QList<QList<HydrationLog>>& lists) {
        for (const auto& list : lists)
            service.check(list);
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void init() {
        // A new file name for each test function gives it a fresh settings store, so a day mark or
        // mode set by one test cannot reach the next.
        m_defaults = JsonSettings::openFile(m_folder.filePath(QStringLiteral("d%1.json").arg(++m_runs)));
        m_settings = std::make_unique<SettingsStore>(*m_defaults);
        m_notices.bodies.clear();
    }

    void crossing_data() {
        QTest::addColumn<QList<QList<HydrationLog>>>("deliveries");
        QTest::addColumn<QStringList>("bodies");
        const auto body = [](int total) {
            return QStringLiteral("You’ve had %1 mg of caffeine today. Your limit is 400 mg.").arg(total);
        };
        // Worked rows: 380 to 416.1 crosses, and the body shows 416. 300 to 400 does not cross,
        // since the total must go above 400. In "once a day", the drop back to 380 and the second
        // rise on the same day key post nothing more. A new day key starts from 0, so 450 alone
        // crosses.
        QTest::newRow("first delivery only remembers") << QList<QList<HydrationLog>>{logs({500})} << QStringList{};
        QTest::newRow("380 then 416.1") << QList<QList<HydrationLog>>{logs({380}), logs({380, 36.1})}
                                        << QStringList{body(416)};
        QTest::newRow("475.6 rounds in the body")
            << QList<QList<HydrationLog>>{logs({380}), logs({380, 95.6})} << QStringList{body(476)};
        QTest::newRow("300 to exactly 400")
            << QList<QList<HydrationLog>>{logs({300}), logs({300, 100})} << QStringList{};
        QTest::newRow("400 to 401") << QList<QList<HydrationLog>>{logs({400}), logs({400, 1})}
                                    << QStringList{body(401)};
        QTest::newRow("once a day") << QList<QList<HydrationLog>>{logs({380}), logs({380, 95}), logs({380}),
                                                                  logs({380, 95})}
                                    << QStringList{body(475)};
        QTest::newRow("a new day compares with 0")
            << QList<QList<HydrationLog>>{logs({380}), logs({380, 95}), logs({450}, QStringLiteral("2025-03-09"))}
            << QStringList{body(475), body(450)};
    }

    void crossing() {
        QFETCH(QList<QList<HydrationLog>>, deliveries);
        CaffeineNoticeService service(m_notices, *m_settings);
        Testing::LogCapture log;
        deliver(service, deliveries);
        QTEST(m_notices.bodies, "bodies");
        // Only this row checks the log: its body shows 476, while the logged line reads 475.
        if (QTest::currentDataTag() == QByteArray("475.6 rounds in the body"))
            QCOMPARE(log.matching(QStringLiteral("Caffeine limit passed: 475 mg")).size(), 1);
    }

    void trackingOffLeavesTheDayUnmarked() {
        CaffeineNoticeService service(m_notices, *m_settings);
        m_settings->setCaffeineTrackingEnabled(false);
        // With tracking off, the crossing posts nothing and leaves no day mark either.
        deliver(service, {logs({380}), logs({380, 95})});
        QVERIFY(m_notices.bodies.isEmpty());
        QCOMPARE(m_settings->reminderState().caffeineNoticeDayKey(), std::nullopt);
        // Switched on again: the previous total is above the limit already, so no crossing.
        m_settings->setCaffeineTrackingEnabled(true);
        deliver(service, {logs({380, 95, 30})});
        QVERIFY(m_notices.bodies.isEmpty());
    }

    void silentModeMarksTheDayAndTheMarkOutlivesARestart() {
        m_settings->setReminderMode(ReminderMode::silent);
        {
            CaffeineNoticeService service(m_notices, *m_settings);
            deliver(service, {logs({380}), logs({380, 95})});
        }
        QVERIFY(m_notices.bodies.isEmpty());
        QCOMPARE(m_settings->reminderState().caffeineNoticeDayKey(), std::optional(QStringLiteral("2025-03-08")));
        m_settings->setReminderMode(ReminderMode::notification);
        CaffeineNoticeService restarted(m_notices, *m_settings);
        // On the same day key, 100 to 480 crosses the limit, yet nothing posts: the mark written
        // under silent mode outlived the first service.
        deliver(restarted, {logs({100}), logs({100, 380})});
        QVERIFY(m_notices.bodies.isEmpty());
    }
};

NERLO_TEST_MAIN(TestCaffeineNotice)
#include "tst_caffeinenotice.moc"
