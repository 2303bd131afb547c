/*
 * Checks how the review prompt counts days of use, decides when it is due, stores its counters and
 * sends reviews and telemetry. Each test builds a Fixture, which wires one ReviewPrompt to a JSON
 * defaults file in a temporary folder, the Berlin time zone, a settable test clock, remote
 * settings read through a lambda, and an install-ID lambda that counts its reads. Requests go to a
 * loopback HTTP server, so the tests can inspect every body that was sent. The last test checks
 * which kinds of visible top-level window the prompt treats as titled.
 */
#include "FileReplacements.h"
#include "FutureTesting.h"
#include "GuiTestMain.h"
#include "LogCapture.h"
#include "LoopbackHttpServer.h"
#include "TestClock.h"
#include "kit/core/RemoteConfig.h"
#include "kit/core/ReviewPrompt.h"
#include "kit/core/Telemetry.h"
#include "platform/core/JsonSettings.h"
#include "tests/kit/KitTestConfig.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QWidget>
#include <limits>

using namespace QuendrelKit;
using Nerlo::Testing::await;
using Nerlo::Testing::LoopbackHttpServer;
using Nerlo::Testing::TestClock;
using Reply = LoopbackHttpServer::Reply;

// Lets QTest data columns hold remote review-prompt settings, as the settings column of
// shouldPresent_data does.
Q_DECLARE_METATYPE(QuendrelKit::RemoteConfigReviewPrompt)

namespace {

// Seconds in one day. The rows of shouldPresent_data write every wait as a multiple of it.
constexpr qint64 day = 86400;
// Path the loopback server answers for a posted review. The submit tests count the requests made
// to it.
const QByteArray reviewPath = "/api/reviews/app";
const QByteArray telemetryPath = "/api/telemetry";

// One prompt over its own defaults file, clock and telemetry.
struct Fixture {
    // Members are built in declaration order, not in the order of this list. So folder exists
    // before the defaults file is opened inside it, and remote exists before telemetry takes it.
    // The two lambdas capture this: settings is read on every call, so a test may assign
    // f.settings after construction. An empty server leaves telemetry unconfigured.
    explicit Fixture(const QUrl& server = QUrl(), const QString& defaultsFile = QStringLiteral("defaults.json"))
        : defaults(Nerlo::JsonSettings::openFile(folder.filePath(defaultsFile))), telemetry(remote),
          prompt(
              QStringLiteral("nerlo"), server, HTTPClient(QStringLiteral("Nerlo/1.4.2 (build 87; QuendrelKit)")),
              defaults, QTimeZone("Europe/Berlin"), clock, [this] { return settings; },
              [this] {
                  // Counted, so the submit tests can check whether the identifier was fetched at
                  // all.
                  ++installIdReads;
                  return QStringLiteral("install-1");
              },
              telemetry) {
        // Telemetry is pointed at the same base URL as the review endpoint, so one loopback server
        // receives both kinds of request.
        if (!server.isEmpty())
            telemetry.configure(Nerlo::Testing::kitTestConfig(server));
    }

    // Gives the clock's time in fractional seconds since the epoch, the unit the prompt stores its
    // dates in. For example, 1 500 ms becomes 1.5. Exact double comparisons against stored dates
    // hold because both come from the same clock.
    double nowSeconds() const { return clock.now().toMSecsSinceEpoch() / 1000.0; }

    // Deleted with the fixture, together with the defaults file inside it.
    QTemporaryDir folder;
    std::shared_ptr<QSettings> defaults;
    // A fixed UTC start, so day keys and waits come out the same on every run.
    TestClock clock{QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC)};
    // Default-constructed, which gives the standard thresholds, unless a test overwrites it.
    RemoteConfig::ReviewPrompt settings;
    int installIdReads = 0;
    RemoteConfig remote;
    Telemetry telemetry;
    ReviewPrompt prompt;
};

// A body that is not a JSON object yields an empty object, so later field reads compare against
// empty values instead of failing.
QJsonObject bodyOf(const LoopbackHttpServer::Request& request) {
    return QJsonDocument::fromJson(request.body).object();
}

} // namespace

class ReviewPromptTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Days are counted by the local calendar day in the prompt's time zone, not by UTC. The stored
    // day key has no leading zeros in its month or day.
    void recordUseCountsEachLocalDayOnce() {
        Fixture f;
        f.clock.setNow(QDateTime(QDate(2026, 1, 4), QTime(22, 59, 59), Qt::UTC)); // 23:59:59 in Berlin
        f.prompt.recordUse();
        QCOMPARE(f.defaults->value(ReviewPrompt::lastUseDayKey).toString(), QStringLiteral("2026-1-4"));
        QCOMPARE(f.defaults->value(ReviewPrompt::useDaysKey).toInt(), 1);
        const double firstUse = f.nowSeconds();
        // firstUseAt is written only by the first use. The check after the day change below shows
        // that it keeps this value.
        QVERIFY(f.prompt.loadUsage().firstUseAt == firstUse);

        // A second use on the same local day leaves the count at 1.
        f.prompt.recordUse();
        QCOMPARE(f.defaults->value(ReviewPrompt::useDaysKey).toInt(), 1);

        f.clock.advanceSeconds(1); // local midnight
        f.prompt.recordUse();
        QCOMPARE(f.defaults->value(ReviewPrompt::lastUseDayKey).toString(), QStringLiteral("2026-1-5"));
        QCOMPARE(f.defaults->value(ReviewPrompt::useDaysKey).toInt(), 2);
        QVERIFY(f.prompt.loadUsage().firstUseAt == firstUse);
    }

    // Each rewrite of the defaults waits for the disk: a counted day, or a prompt shown, is one rewrite of
    // the file, however many of its values change, and a day already counted none.
    void eachCountIsOneRewriteOfTheDefaults() {
        // FileReplacements counts each time the file is replaced. The expected counts are 1 for
        // the first use, none for a repeat on the same day, 1 for the next day and 1 for
        // markPresented, however many keys each of these writes.
        Fixture f;
        // A file that is there already, as once Nerlo has run: the very first write makes it, replacing nothing.
        f.defaults->setValue(QStringLiteral("settings.appLanguage"), QStringLiteral("fr"));
        // The file is written before watching starts. The first recordUse therefore replaces an
        // existing file and does not create a new one.
        f.defaults->sync();
        Nerlo::Testing::FileReplacements writes(f.defaults->fileName());
        f.prompt.recordUse(); // the first use: its time, the day and the count
        QCOMPARE(writes.count(), 1);
        f.prompt.recordUse();
        QCOMPARE(writes.count(), 1);
        // One more day on the test clock makes the next use a new local day, so it causes a second
        // rewrite.
        f.clock.advanceDays(1);
        f.prompt.recordUse();
        QCOMPARE(writes.count(), 2);
        // Presenting stores the presentation count, the time and the use days of that moment in
        // one rewrite.
        f.prompt.markPresented();
        QCOMPARE(writes.count(), 3);

        // The one rewrite holds every value changed, not only the last.
        QFile file(f.defaults->fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file is read directly rather than through QSettings, so these are the values that
        // actually reached the disk.
        const QJsonObject onDisk = QJsonDocument::fromJson(file.readAll()).object();
        QCOMPARE(onDisk.value(ReviewPrompt::useDaysKey).toInt(), 2);
        // dayKey of the current clock time. After advanceDays(1), the file must hold the second
        // day's key.
        QCOMPARE(onDisk.value(ReviewPrompt::lastUseDayKey).toString(), f.prompt.dayKey(f.clock.now()));
        QCOMPARE(onDisk.value(ReviewPrompt::presentationsKey).toInt(), 1);
        // 2 is the use-day count at the moment markPresented ran.
        QCOMPARE(onDisk.value(ReviewPrompt::useDaysAtLastPresentationKey).toInt(), 2);
    }

    // The counters live in the user defaults: a write the file system refuses is reported, as the app's own.
    void aRefusedWriteIsLogged() {
        // The defaults file is placed inside a folder "blocked" that does not exist yet.
        Fixture f({}, QStringLiteral("blocked/defaults.json"));
        // A file where the defaults' folder should be: nothing can be written below it, not even by root.
        QFile blocker(f.folder.filePath(QStringLiteral("blocked")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // Capture starts before recordUse, so the warning from the failed write is collected.
        Nerlo::Testing::LogCapture log;
        f.prompt.recordUse();
        // On failure, all captured log lines are shown, to explain what was logged instead.
        QVERIFY2(!log.matching(QStringLiteral("quendrelkit.Defaults: User defaults could not be written")).isEmpty(),
                 qPrintable(log.lines().join(u'\n')));
        // The run goes on with what it counted.
        QCOMPARE(f.defaults->value(ReviewPrompt::useDaysKey).toInt(), 1);
    }

    // Read together, the rows that use default settings fix its thresholds. A first prompt needs
    // 15 days since first use and 5 use days. A second needs 30 days since the last prompt. A
    // third needs 60 days and five more use days than at the last prompt. Three presentations, or
    // a completed review, stop all further prompts.
    void shouldPresent_data() {
        QTest::addColumn<RemoteConfig::ReviewPrompt>("settings");
        QTest::addColumn<QVariantMap>("stored"); // values as they sit in the defaults
        QTest::addColumn<bool>("expected");

        const RemoteConfig::ReviewPrompt standard;
        // Stored dates are doubles of epoch seconds. This counts back from one fixed value, so the
        // rows do not depend on when the test runs.
        const auto agoSeconds = [](qint64 seconds) { return QVariant(1772366400.0 - double(seconds)); };
        // State before any presentation: only the first use and the use-day count.
        const auto firstPrompt = [&](qint64 since, qint64 useDays) {
            return QVariantMap{{ReviewPrompt::firstUseAtKey, agoSeconds(since)}, {ReviewPrompt::useDaysKey, useDays}};
        };
        // The first use lies 400 days back, so only the wait since the last prompt and the gain in
        // use days decide these rows.
        const auto afterPrompts = [&](qint64 shown, qint64 since, qint64 useDays, qint64 useDaysThen) {
            return QVariantMap{{ReviewPrompt::firstUseAtKey, agoSeconds(400 * day)},
                               {ReviewPrompt::useDaysKey, useDays},
                               {ReviewPrompt::presentationsKey, shown},
                               {ReviewPrompt::lastPresentedAtKey, agoSeconds(since)},
                               {ReviewPrompt::useDaysAtLastPresentationKey, useDaysThen}};
        };
        RemoteConfig::ReviewPrompt disabled = standard;
        disabled.enabled = false;
        RemoteConfig::ReviewPrompt noPrompts = standard;
        noPrompts.maxPrompts = 0;
        RemoteConfig::ReviewPrompt noWaits = standard;
        noWaits.afterDays = 0;
        noWaits.minUseDays = 0;
        RemoteConfig::ReviewPrompt hugeWait = standard;
        // Converting this many days to seconds or milliseconds exceeds qint64. The row expects no
        // prompt rather than a wrapped-around wait.
        hugeWait.afterDays = std::numeric_limits<qint64>::max() / 1000;
        RemoteConfig::ReviewPrompt hugeRepeat = standard;
        // Times a day this lands at the very edge of qint64, so any further arithmetic on the
        // repeat wait overflows. The row expects no prompt.
        hugeRepeat.repeatAfterDays = std::numeric_limits<qint64>::max() / day;

        QTest::newRow("never used") << standard << QVariantMap{} << false;
        QTest::newRow("first: a second before 15 days") << standard << firstPrompt(15 * day - 1, 5) << false;
        QTest::newRow("first: at 15 days") << standard << firstPrompt(15 * day, 5) << true;
        QTest::newRow("first: a use day short") << standard << firstPrompt(15 * day, 4) << false;
        QTest::newRow("disabled") << disabled << firstPrompt(15 * day, 5) << false;
        QTest::newRow("no prompts allowed") << noPrompts << firstPrompt(15 * day, 5) << false;
        // With both waits at zero, a first use right now and a single use day are enough.
        QTest::newRow("no waits, one use") << noWaits << firstPrompt(0, 1) << true;
        QVariantMap completed = firstPrompt(15 * day, 5);
        completed.insert(ReviewPrompt::completedAtKey, agoSeconds(day));
        QTest::newRow("review completed") << standard << completed << false;
        QTest::newRow("second: a second before 30 days") << standard << afterPrompts(1, 30 * day - 1, 10, 5) << false;
        QTest::newRow("second: at 30 days") << standard << afterPrompts(1, 30 * day, 10, 5) << true;
        // 77 760 s is 0.9 of a day, so this is 59.9 days: just short of the 60 needed.
        QTest::newRow("third: 59.9 days") << standard << afterPrompts(2, 59 * day + 77760, 15, 10) << false;
        QTest::newRow("third: at 60 days") << standard << afterPrompts(2, 60 * day, 15, 10) << true;
        QTest::newRow("third: four further use days") << standard << afterPrompts(2, 60 * day, 14, 10) << false;
        QTest::newRow("all prompts shown") << standard << afterPrompts(3, 400 * day, 50, 10) << false;
        // Use days below the count at the last prompt give a negative gain, which never counts as
        // due.
        QTest::newRow("use days fell below the last prompt's") << standard << afterPrompts(1, 30 * day, 3, 10) << false;
        QTest::newRow("first wait overflows") << hugeWait << firstPrompt(300 * day, 50) << false;
        QTest::newRow("repeat wait overflows") << hugeRepeat << afterPrompts(2, 300 * day, 50, 10) << false;
        // The maximum use-day count minus -10 overflows qint64. The row expects not due rather
        // than a wrapped value.
        QTest::newRow("use-day difference overflows")
            << standard << afterPrompts(1, 30 * day, std::numeric_limits<qint64>::max(), -10) << false;
        QVariantMap textDate = firstPrompt(15 * day, 5);
        // A numeric-looking string under a date key is not read as a number; the row expects not
        // due.
        textDate.insert(ReviewPrompt::firstUseAtKey, QStringLiteral("1700000000"));
        QTest::newRow("text under a date key") << standard << textDate << false;
        QVariantMap integerDate = firstPrompt(15 * day, 5);
        // A whole number under a date key is accepted just like a double.
        integerDate.insert(ReviewPrompt::firstUseAtKey, qint64(1772366400 - 15 * day));
        QTest::newRow("whole number under a date key") << standard << integerDate << true;
        QVariantMap doubleCount = firstPrompt(15 * day, 5);
        // A count stored as a double is rejected even when its value is whole, as 5.0 is here.
        doubleCount.insert(ReviewPrompt::useDaysKey, 5.0);
        QTest::newRow("a double as the use-day count") << standard << doubleCount << false;
    }

    void shouldPresent() {
        QFETCH(RemoteConfig::ReviewPrompt, settings);
        QFETCH(QVariantMap, stored);
        QFETCH(bool, expected);
        // A server is given because a prompt without one is never due. Without it, every row would
        // expect false.
        Fixture f(QUrl(QStringLiteral("https://reviews.example"))); // never reached: deciding sends nothing
        f.settings = settings;
        // Values go straight into the defaults, as if an earlier run had written them.
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            f.defaults->setValue(it.key(), it.value());
        QCOMPARE(f.prompt.shouldPresent(), expected);
    }

    // A build that names no server could never send the review: the prompt is never due there, while the
    // days of use still count, and the log says why once.
    void withoutAServerThePromptIsNeverDue() {
        const QUrl server(QStringLiteral("https://reviews.example"));
        // The stored state is the same for both passes; only the presence of a server differs.
        for (const QUrl& base : {server, QUrl()}) {
            Fixture f(base);
            // Fifteen days and five use days meet the standard first-prompt thresholds, so the
            // prompt is due when there is a server.
            f.defaults->setValue(ReviewPrompt::firstUseAtKey, f.nowSeconds() - 15 * day);
            f.defaults->setValue(ReviewPrompt::useDaysKey, 5);
            Nerlo::Testing::LogCapture log;
            QCOMPARE(f.prompt.shouldPresent(), !base.isEmpty());
            // Asked twice, so the count check below proves the missing server is logged once and
            // not on every call.
            QCOMPARE(f.prompt.shouldPresent(), !base.isEmpty());
            f.prompt.recordUse();
            // No last-use day is stored, so this use counts as a new day: 5 becomes 6.
            QCOMPARE(f.prompt.loadUsage().useDays, 6);
            QCOMPARE(log.matching(QStringLiteral("names no server")).size(), base.isEmpty() ? 1 : 0);
        }
    }

    // Both markPresented and requestReview 31 days later count as presentations. The second one
    // sets the stored time and use days, and each one sends its own event.
    void markPresentedCountsAndSendsTheEvent() {
        LoopbackHttpServer server;
        server.on("POST", telemetryPath, Reply::respond(200));
        Fixture f(server.baseUrl());
        f.defaults->setValue(ReviewPrompt::useDaysKey, 7);
        f.prompt.markPresented();
        f.clock.advanceDays(31);
        f.prompt.requestReview();

        const ReviewPromptPolicy::Usage usage = f.prompt.loadUsage();
        QCOMPARE(usage.presentations, 2);
        QVERIFY(usage.lastPresentedAt == f.nowSeconds());
        QCOMPARE(usage.useDaysAtLastPresentation, 7);
        // Telemetry is sent asynchronously, so the test waits until both requests have arrived.
        QTRY_COMPARE(server.requestsTo(telemetryPath).size(), 2);
        QList<qint64> counts;
        for (const auto& request : server.requestsTo(telemetryPath)) {
            QCOMPARE(bodyOf(request).value(QLatin1String("event")).toString(),
                     QStringLiteral("review_prompt.presented"));
            counts.append(
                bodyOf(request).value(QLatin1String("props")).toObject().value(QLatin1String("count")).toInteger());
        }
        // The two events may arrive in either order, so their counts are sorted before comparing.
        std::sort(counts.begin(), counts.end());
        QCOMPARE(counts, (QList<qint64>{1, 2}));
    }

    // Only the language part is kept, whether it is separated by an underscore or a hyphen.
    // Portuguese and the unknown "zz" both come out as "en", while Japanese, French and German
    // keep their codes.
    void languageCode_data() {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Brazilian Portuguese") << "pt_BR"
                                              << "en";
        QTest::newRow("Japanese in Japan") << "ja_JP"
                                           << "ja";
        QTest::newRow("bare French") << "fr"
                                     << "fr";
        QTest::newRow("German with a hyphen") << "de-CH"
                                              << "de";
        QTest::newRow("nonsense") << "zz_QQ"
                                  << "en";
    }

    void languageCode() {
        QFETCH(QString, identifier);
        QFETCH(QString, expected);
        QCOMPARE(ReviewPrompt::languageCode(identifier), expected);
    }

    void submitTakenByTheServerCompletesTheReview() {
        LoopbackHttpServer server;
        server.on("POST", reviewPath, Reply::respond(201));
        server.on("POST", telemetryPath, Reply::respond(200));
        Fixture f(server.baseUrl());
        // await blocks until the submit future finishes and rethrows any failure it carries. The
        // body is blank apart from whitespace, and the author name is padded.
        await(f.prompt.submit(4, QStringLiteral("  \n "), QStringLiteral("  Ada \n"), QStringLiteral("ja_JP")));

        QCOMPARE(server.requestsTo(reviewPath).size(), 1);
        const auto request = server.requestsTo(reviewPath).first();
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        // Exact equality: the blank body leaves no "body" key at all, the name is trimmed and the
        // locale is reduced to its language.
        QCOMPARE(bodyOf(request), (QJsonObject{{QStringLiteral("slug"), QStringLiteral("nerlo")},
                                               {QStringLiteral("installId"), QStringLiteral("install-1")},
                                               {QStringLiteral("rating"), 4},
                                               {QStringLiteral("locale"), QStringLiteral("ja")},
                                               {QStringLiteral("authorName"), QStringLiteral("Ada")}}));
        QVERIFY(f.prompt.loadUsage().completed);
        // The completion date is the clock's time when the server accepted the review.
        QVERIFY(f.prompt.storedDate(ReviewPrompt::completedAtKey) == f.nowSeconds());
        QTRY_COMPARE(server.requestsTo(telemetryPath).size(), 1);
        const QJsonObject event = bodyOf(server.requestsTo(telemetryPath).first());
        QCOMPARE(event.value(QLatin1String("event")).toString(), QStringLiteral("review_prompt.submitted"));
        // "written" is false because the body was empty after trimming.
        QCOMPARE(event.value(QLatin1String("props")).toObject(),
                 (QJsonObject{{QStringLiteral("rating"), 4}, {QStringLiteral("written"), false}}));
    }

    void submitRefusedOrUnsentLeavesTheReviewOpen_data() {
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("hasServer");
        // The review is refused with 422, the server cannot be reached, or no server is configured
        // at all.
        QTest::newRow("422") << true << true << true;
        QTest::newRow("unreachable") << false << false << true;
        QTest::newRow("no server") << false << false << false;
    }

    void submitRefusedOrUnsentLeavesTheReviewOpen() {
        QFETCH(bool, reachable);
        QFETCH(bool, refused);
        QFETCH(bool, hasServer);
        // Only a refusal by a server gives a status failure. A server that cannot be reached and a
        // missing server both give a transport failure.
        const ReviewSubmitFailure expected =
            refused ? ReviewSubmitFailure::status(422) : ReviewSubmitFailure::transport();
        LoopbackHttpServer server;
        // Registered in every row, but reached only in the reachable one.
        server.on("POST", reviewPath, Reply::respond(422));
        // refusingUrl gives an address where no connection can be made.
        Fixture f(!hasServer ? QUrl() : reachable ? server.baseUrl() : LoopbackHttpServer::refusingUrl());
        try {
            await(f.prompt.submit(5, QStringLiteral("Great"), std::nullopt, QStringLiteral("de_DE")));
            QFAIL("the review was taken");
        } catch (const ReviewSubmitFailure& failure) {
            QVERIFY(failure == expected);
        }
        // No completion is stored, so the prompt can still become due later.
        QVERIFY(!f.defaults->contains(ReviewPrompt::completedAtKey));
        // The identifier is read from the keychain only for a review that can be sent.
        QCOMPARE(f.installIdReads, hasServer ? 1 : 0);
        // In the 422 row, the request did reach the server and carried the body text as it was
        // given.
        if (reachable)
            QCOMPARE(bodyOf(server.requestsTo(reviewPath).first()).value(QLatin1String("body")).toString(),
                     QStringLiteral("Great"));
    }

    void titledWindowsCountOthersDoNot_data() {
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("expected");
        // Plain windows and dialogs count. Frameless windows, windows kept on top, tool windows
        // and popups do not.
        QTest::newRow("window") << int(Qt::Window) << true;
        QTest::newRow("dialog") << int(Qt::Dialog) << true;
        QTest::newRow("frameless") << int(Qt::Window | Qt::FramelessWindowHint) << false;
        QTest::newRow("floating") << int(Qt::Window | Qt::WindowStaysOnTopHint) << false;
        QTest::newRow("tool") << int(Qt::Tool) << false;
        QTest::newRow("popup") << int(Qt::Popup) << false;
    }

    void titledWindowsCountOthersDoNot() {
        QFETCH(int, flags);
        QFETCH(bool, expected);
        // Checked first, because a window left over from an earlier row would make every result
        // true.
        QVERIFY(!ReviewPrompt::hasVisibleTitledWindow());
        QWidget window(nullptr, Qt::WindowFlags(flags));
        window.resize(200, 100);
        // A window that has been created and sized but not shown does not count.
        QVERIFY(!ReviewPrompt::hasVisibleTitledWindow());
        window.show();
        QCOMPARE(ReviewPrompt::hasVisibleTitledWindow(), expected);
        // Hiding the window removes it from the count again.
        window.hide();
        QVERIFY(!ReviewPrompt::hasVisibleTitledWindow());
    }
};

// Runs ReviewPromptTest's slots as a GUI test program.
NERLO_TEST_GUI_MAIN(ReviewPromptTest)
#include "tst_reviewprompt.moc"
