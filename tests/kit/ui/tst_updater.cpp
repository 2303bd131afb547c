/*
 * Checks the update path end to end: the signed RSS feed is parsed, the UpdateChecker moves
 * through its states, UpdaterFacade runs launch, daily and user checks, downloads are verified,
 * and UpdateDialog shows the result. A key pair made once per run signs every feed item, and the
 * Fixture passes its public half to the facade, so signatures verify only against this run's key.
 * The feed is served by a loopback server, timers run on a fake monotonic clock that the tests
 * advance by hand, and a RecordingPresenter counts what would have been shown. Fixture::configure
 * must run before the facade or the checker is used.
 */
#include "FakeTime.h"
#include "FutureTesting.h"
#include "GuiTestMain.h"
#include "LogCapture.h"
#include "LoopbackHttpServer.h"
#include "TestClock.h"
#include "kit/core/UpdateChecker.h"
#include "kit/core/UpdaterFacade.h"
#include "kit/ui/UpdateDialog.h"
#include "platform/core/JsonSettings.h"
#include "platform/core/PhraseBreaks.h"
#include "tests/kit/KitTestConfig.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <sodium.h>

using namespace QuendrelKit;
using namespace std::chrono_literals;
using Nerlo::Testing::await;
using Nerlo::Testing::FakeMonotonicClock;
using Nerlo::Testing::FakeTimerFactory;
using Nerlo::Testing::LogCapture;
using Nerlo::Testing::LoopbackHttpServer;
using Nerlo::Testing::TestClock;
using Reply = LoopbackHttpServer::Reply;
using State = UpdateChecker::State;

// Lets QTest data columns hold checker states, as the expected columns do.
Q_DECLARE_METATYPE(QuendrelKit::UpdateChecker::State)

namespace {

// Feed and download paths on the loopback server. feedRequests counts GETs to the first.
const QByteArray feedPath = "/feed.xml";
const QByteArray filePath = "/Nerlo-1.5.0.tar.gz";

// A key pair made for this run; nothing private is ever stored.
struct KeyPair {
    // sodium_init must succeed before any other libsodium call; if it fails, the run aborts.
    KeyPair() {
        if (sodium_init() < 0)
            qFatal("libsodium cannot start");
        // A fresh Ed25519 pair for each process, so signatures from another run never verify here.
        crypto_sign_keypair(publicKey, secretKey);
    }
    QByteArray sign(const QByteArray& data) const {
        // A detached signature of crypto_sign_BYTES bytes, kept apart from the signed data, as the
        // enclosure's signature attribute expects.
        QByteArray signature(crypto_sign_BYTES, Qt::Uninitialized);
        crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(data.constData()),
                             static_cast<unsigned long long>(data.size()), secretKey);
        return signature;
    }
    QString publicText() const {
        // 32 bytes is the Ed25519 public key length. It is base64-encoded for the config's key
        // field.
        return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(publicKey), 32).toBase64());
    }
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
};

const KeyPair& keys() {
    // A function-local static, created on first use and shared, so feed signatures and the
    // fixture's configured key always belong to one pair.
    static const KeyPair pair;
    return pair;
}

QByteArray item(const QString& version, const QString& display, const QUrl& file, qint64 length,
                const QByteArray& signature, const QString& page = QStringLiteral("https://example.org/releases/1.5")) {
    // %1 is the version that is compared, and %2 the display version, used in both the title and
    // its own element. The description's &amp; must come out as "&" in the parsed notes. The
    // enclosure carries the download URL, the declared length and the base64 signature.
    return QStringLiteral("<item><title>Nerlo %2</title><quendrel:version>%1</quendrel:version>"
                          "<quendrel:displayVersion>%2</quendrel:displayVersion><link>%3</link>"
                          "<description>Faster &amp; calmer reminders.</description>"
                          "<enclosure url=\"%4\" length=\"%5\" type=\"application/octet-stream\" "
                          "quendrel:edSignature=\"%6\"/></item>")
        .arg(version, display, page, file.toString(), QString::number(length),
             QString::fromLatin1(signature.toBase64()))
        .toUtf8();
}

QByteArray feed(const QByteArray& items) {
    // Wraps items in one RSS channel that declares the namespace used by the version and signature
    // elements.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rss version=\"2.0\" "
           "xmlns:quendrel=\"https://quendrel.studio/xmlns/updates\"><channel><title>Nerlo</title>" +
           items + "</channel></rss>";
}

// The bytes that every signed item describes and that the download tests serve.
const QByteArray payload = "the update's bytes";

QByteArray signedItem(const QUrl& file, const QString& version = QStringLiteral("1.5.0"),
                      const QString& display = QStringLiteral("1.5")) {
    // Declares the payload's real length and signature, so a download serving exactly these bytes
    // verifies.
    return item(version, display, file, payload.size(), keys().sign(payload));
}

class RecordingPresenter final : public UpdatePresenter {
public:
    // Records each offered update instead of opening a window.
    void presentUpdate(const UpdateItem& item, KitUpdater&) override { updates.append(item); }
    void presentUpToDate(const QString&) override { ++upToDate; }
    void presentFailure() override { ++failures; }

    QList<UpdateItem> updates;
    int upToDate = 0;
    int failures = 0;
};

// One facade and checker over a loopback feed, fake timers and their own defaults.
struct Fixture {
    Fixture() {
        // Every URL points at the loopback server, and the key is this run's public key. Tests may
        // change config before calling configure.
        config = Nerlo::Testing::kitTestConfig(server.baseUrl());
        config.feedURL = server.url(QString::fromLatin1(feedPath));
        config.edDSAPublicKey = keys().publicText();
        defaults = Nerlo::JsonSettings::openFile(folder.filePath(QStringLiteral("defaults.json")));
    }

    // With `lastCheckAgo` unset, the last check is "now", so configuring starts no launch check.
    void configure(std::optional<qint64> lastCheckAgo = 0) {
        // The stored last-check time is counted back from the test clock. With nullopt nothing is
        // stored, so configuring may start a launch check at once.
        if (lastCheckAgo)
            defaults->setValue(KitUpdater::lastCheckTimeKey, clock.now().addSecs(-*lastCheckAgo));
        UpdaterFacade::Dependencies dependencies;
        dependencies.defaults = defaults;
        dependencies.clock = &clock;
        dependencies.timers = &timers;
        // A 3 s HTTP time-out, with the user agent built from the same config.
        dependencies.http = HTTPClient(HTTPClient::userAgent(config), 3s);
        dependencies.presenter = &presenter;
        dependencies.downloadFolder = downloads();
        // The dependencies are moved in; the fixture keeps its own clock, timers and presenter
        // alive for as long as the facade.
        facade.configure(config, std::move(dependencies));
    }

    QString downloads() const { return folder.filePath(QStringLiteral("downloads")); }
    int feedRequests() const { return int(server.requestsTo(feedPath).size()); }

    // Declaration order matters: timers needs monotonic, and checker is built last over facade and
    // timers.
    LoopbackHttpServer server;
    QTemporaryDir folder;
    AppConfig config;
    std::shared_ptr<QSettings> defaults;
    TestClock clock;
    FakeMonotonicClock monotonic;
    FakeTimerFactory timers{monotonic};
    RecordingPresenter presenter;
    UpdaterFacade facade;
    UpdateChecker checker{facade, timers};
};

// The controller's answer to the check in flight.
bool awaitAnswer(KitUpdater& controller) {
    // Runs an event loop until the controller reports a found or missing update, or until 10 s of
    // real time pass. It returns whether an answer came, so a test can wait for a late answer and
    // then see that it changed nothing.
    QEventLoop loop;
    bool answered = false;
    const auto quit = [&] {
        answered = true;
        loop.quit();
    };
    QObject::connect(&controller, &KitUpdater::didFindValidUpdate, &loop, quit);
    QObject::connect(&controller, &KitUpdater::didNotFindUpdate, &loop, quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    return answered;
}

} // namespace

class UpdaterTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Cleared before every test, so only stubAnswersAtOnce answers from the stub.
    void init() { qunsetenv(UpdateChecker::stubVariable); }

    void feedParsing_data() {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QString>("expected"); // the newest display version; "" none; "!" refused
        const QUrl file(QStringLiteral("https://example.org/f"));
        QTest::newRow("newest above the running version")
            << feed(signedItem(file, "1.4.1", "old") + signedItem(file, "1.6.0", "1.6") +
                    signedItem(file, "1.5", "1.5"))
            << "1.6";
        QTest::newRow("only the running version and older")
            << feed(signedItem(file, "1.4.2") + signedItem(file, "1")) << "";
        // "v2.0" has no leading number, so the item is ignored.
        QTest::newRow("no leading number") << feed(signedItem(file, "v2.0")) << "";
        // Items with a negative length, a signature too short to be one, or no release page are
        // dropped one by one. The feed itself still parses, so the row expects no update and not a
        // refusal.
        QTest::newRow("a bad length") << feed(item("2.0", "2", file, -1, keys().sign(payload))) << "";
        QTest::newRow("a short signature") << feed(item("2.0", "2", file, 5, "abc")) << "";
        QTest::newRow("no release page")
            << feed(QByteArray(signedItem(file, "2.0")).replace("<link>https://example.org/releases/1.5</link>", ""))
            << "";
        QTest::newRow("a skipped item and a good one")
            << feed(signedItem(file, "9.0").replace("quendrel:edSignature", "other") + signedItem(file, "2.0", "2"))
            << "2";
        // Cutting the last 7 bytes breaks the closing tag, so the document is not well-formed and
        // parsing throws.
        QTest::newRow("not well-formed") << feed(signedItem(file)).chopped(7) << "!";
        // Well-formed XML that is not a feed is refused in the same way.
        QTest::newRow("not a feed") << QByteArray("<html><body/></html>") << "!";
    }

    void feedParsing() {
        QFETCH(QByteArray, document);
        QFETCH(QString, expected);
        try {
            const auto newest = UpdateFeed::newest(UpdateFeed::parse(document), QStringLiteral("1.4.2"));
            // Reaching this line means parsing did not throw, so the row must not expect a
            // refusal.
            QVERIFY(expected != QLatin1String("!"));
            QCOMPARE(newest ? newest->displayVersion : QString(), expected);
            if (newest)
                QCOMPARE(newest->notes, QStringLiteral("Faster & calmer reminders."));
        } catch (const Nerlo::DecodingFailure&) {
            QCOMPARE(expected, QStringLiteral("!"));
        }
    }

    void checkEndsInWhatTheFeedSays_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<State>("expected");
        const QUrl file(QStringLiteral("https://example.org/f"));
        QTest::newRow("signed update") << 200 << feed(signedItem(file)) << State::updateAvailable("1.5");
        QTest::newRow("nothing newer") << 200 << feed(signedItem(file, "1.4.2")) << State::upToDate("1.4.2");
        QTest::newRow("malformed") << 200 << QByteArray("<rss><channel>") << State::failed();
        // One byte over HTTPClient's body limit ends the check as failed.
        QTest::newRow("oversized") << 200 << QByteArray(HTTPClient::maxBodySize + 1, ' ') << State::failed();
        // A 500 status fails even though its body is a valid, signed feed.
        QTest::newRow("server error") << 500 << feed(signedItem(file)) << State::failed();
    }

    void checkEndsInWhatTheFeedSays() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(State, expected);
        Fixture f;
        f.server.on("GET", feedPath, Reply::respond(status, body));
        f.configure();
        // configure() stores "now" as the last check, so no launch check has been made yet.
        QCOMPARE(f.feedRequests(), 0);
        f.checker.check();
        // The state switches to checking synchronously, before any reply is read.
        QCOMPARE(f.checker.state(), State::checking());
        QTRY_COMPARE(f.checker.state(), expected);
        QCOMPARE(f.feedRequests(), 1);
        // A probe is silent: no window.
        QCOMPARE(f.presenter.updates.size() + f.presenter.upToDate + f.presenter.failures, 0);
    }

    void launchCheck_data() {
        // The rows place the threshold between 3 and 5 hours. A last check that lies in the future
        // does not block a launch check.
        QTest::addColumn<qint64>("lastCheckAgo"); // seconds; -1: never
        QTest::addColumn<bool>("checks");
        QTest::newRow("3 hours ago") << qint64(3 * 3600) << false;
        QTest::newRow("5 hours ago") << qint64(5 * 3600) << true;
        QTest::newRow("never") << qint64(-1) << true;
        QTest::newRow("in the future") << qint64(-86400) << true;
    }

    void launchCheck() {
        QFETCH(qint64, lastCheckAgo);
        QFETCH(bool, checks);
        Fixture f;
        f.server.on("GET", feedPath,
                    Reply::respond(200, feed(signedItem(f.server.url(QString::fromLatin1(filePath))))));
        LogCapture capture;
        // -1 maps to nullopt, so no last-check time is stored at all.
        f.configure(lastCheckAgo == -1 ? std::nullopt : std::optional(lastCheckAgo));
        const QStringList skipped = capture.matching(QStringLiteral("skipping launch update check; last was "));
        if (!checks) {
            QCOMPARE(skipped.size(), 1);
            // The log states the time since the last check in seconds: 3 hours is 10 800, followed
            // by a decimal point.
            QVERIFY2(skipped.first().contains(QStringLiteral("10800.")), qPrintable(skipped.first()));
            QVERIFY(skipped.first().startsWith(Nerlo::Testing::kitTestBundleId + QStringLiteral(".Updater")));
            // Lets any queued request start, so a count of zero means that none was made.
            QCoreApplication::processEvents();
            QCOMPARE(f.feedRequests(), 0);
            return;
        }
        QVERIFY(skipped.isEmpty());
        // A scheduled check that finds an update shows it, and counts as the last check.
        QTRY_COMPARE(f.presenter.updates.size(), 1);
        QCOMPARE(f.presenter.updates.first().displayVersion, QStringLiteral("1.5"));
        QCOMPARE(f.feedRequests(), 1);
        // The found update also sets the last-check date to the test clock's now.
        QVERIFY(f.facade.controller()->lastUpdateCheckDate() == f.clock.now());
    }

    void automaticChecksFollowTheStoredChoice() {
        // A fresh fixture for each stored choice. The interval is one day either way, but the
        // timer fires a check only when checks are on.
        for (const bool stored : {false, true}) {
            Fixture f;
            f.server.on("GET", feedPath,
                        Reply::respond(200, feed(signedItem(QUrl(QStringLiteral("https://e.org/f")), "1.4.2"))));
            if (!stored)
                f.defaults->setValue(KitUpdater::automaticChecksKey, false);
            f.configure();
            QCOMPARE(f.facade.automaticChecksEnabled(), stored);
            QCOMPARE(f.facade.controller()->updateCheckInterval(), 86400s);
            // Fake time advances a whole day at once, so the daily timer fires without any real
            // waiting.
            f.timers.advance(86400s);
            QTRY_COMPARE(f.feedRequests(), stored ? 1 : 0);
            // Nothing newer: a scheduled check shows nothing.
            QCOMPARE(f.presenter.upToDate + f.presenter.failures, 0);
        }
    }

    void userCheckShowsEveryOutcome() {
        Fixture f;
        f.server.on("GET", feedPath,
                    Reply::respond(200, feed(signedItem(QUrl(QStringLiteral("https://e.org/f")), "1.4.2"))));
        f.configure();
        UpdateChecks::checkNow(); // the shared facade is not configured here: nothing happens
        // A user check through the checker leaves the checker idle: its outcome goes to the
        // presenter, not to the checker's state.
        f.checker.checkForUpdatesNow();
        QCOMPARE(f.checker.state(), State::idle());
        QTRY_COMPARE(f.presenter.upToDate, 1);
        // Re-registering the route makes the next feed request answer 503.
        f.server.on("GET", feedPath, Reply::respond(503));
        f.facade.checkForUpdatesNow();
        QTRY_COMPARE(f.presenter.failures, 1);
        // One request per user check; the unconfigured shared facade made none.
        QCOMPARE(f.feedRequests(), 2);
    }

    void stubAnswersAtOnce_data() {
        QTest::addColumn<QByteArray>("stub");
        QTest::addColumn<State>("expected");
        // "available" reports an update at the running version, "failed" a failure, and any other
        // value, the empty one included, up to date.
        QTest::newRow("available") << QByteArray("available") << State::updateAvailable("1.4.2");
        QTest::newRow("failed") << QByteArray("failed") << State::failed();
        QTest::newRow("empty") << QByteArray("") << State::upToDate("1.4.2");
        QTest::newRow("anything else") << QByteArray("yes") << State::upToDate("1.4.2");
    }

    void stubAnswersAtOnce() {
        QFETCH(QByteArray, stub);
        QFETCH(State, expected);
        Fixture f;
        f.configure();
        // Set after configuring, and check() then answers from it.
        qputenv(UpdateChecker::stubVariable, stub);
        f.checker.check();
        // The state is final within check() itself, without running the event loop.
        QCOMPARE(f.checker.state(), expected);
        QCoreApplication::processEvents();
        QCOMPARE(f.feedRequests(), 0);
        QVERIFY(f.timers.activeTimers().size() == 1); // only the daily timer
    }

    void cancelledOrTimedOutChecksIgnoreTheAnswer() {
        Fixture f;
        f.server.on("GET", feedPath, Reply::respond(200, feed(signedItem(QUrl(QStringLiteral("https://e.org/f"))))));
        f.configure();
        QVERIFY(f.checker.canCheck());

        f.checker.check();
        // Cancelling returns the checker to idle at once. The request still completes, and
        // awaitAnswer shows that its answer does not change the state.
        f.checker.cancel();
        QCOMPARE(f.checker.state(), State::idle());
        QVERIFY(awaitAnswer(*f.facade.controller()));
        QCOMPARE(f.checker.state(), State::idle());

        // The time-out passes on fake time before the answer is read.
        f.checker.check();
        // The check times out after 20 s of fake time: 19 s leaves it checking, and one more
        // second fails it.
        f.timers.advance(19s);
        QCOMPARE(f.checker.state(), State::checking());
        f.timers.advance(1s);
        QCOMPARE(f.checker.state(), State::failed());
        // The time-out drops the pending probe, so the answer that arrives afterwards is not
        // applied.
        QVERIFY(!f.facade.hasPendingProbe());
        QVERIFY(awaitAnswer(*f.facade.controller()));
        QCOMPARE(f.checker.state(), State::failed());

        // An answer in time cancels the time-out.
        f.checker.check();
        QTRY_COMPARE(f.checker.state(), State::updateAvailable("1.5"));
        // An answer that arrives in time stops the time-out timer, so 30 s more change nothing.
        f.timers.advance(30s);
        QCOMPARE(f.checker.state(), State::updateAvailable("1.5"));
    }

    void withoutFeedOrKeyNothingIsAsked_data() {
        QTest::addColumn<bool>("hasFeed");
        QTest::addColumn<QString>("key");
        QTest::newRow("no feed") << false << keys().publicText();
        QTest::newRow("no key") << true << QString();
        // A key one byte short of an Ed25519 key turns checks off, just as a missing key does.
        QTest::newRow("a 31-byte key") << true << QString::fromLatin1(QByteArray(31, 'k').toBase64());
    }

    void withoutFeedOrKeyNothingIsAsked() {
        QFETCH(bool, hasFeed);
        QFETCH(QString, key);
        Fixture f;
        if (!hasFeed)
            f.config.feedURL.reset();
        // An empty string in the row means no key at all.
        f.config.edDSAPublicKey = key.isEmpty() ? std::nullopt : std::optional(key);
        LogCapture capture;
        // With no last check stored, a working configuration would start a launch check.
        f.configure(std::nullopt);
        QCOMPARE(capture.matching(QStringLiteral("Update checks are off")).size(), 1);
        // No controller is created, so there is nothing for the facade to run.
        QVERIFY(!f.facade.controller());
        QVERIFY(!f.facade.automaticChecksEnabled());
        // An About page offers no check here.
        QVERIFY(!f.checker.canCheck());
        f.checker.check();
        // Without a controller, a check fails at once instead of staying idle.
        QCOMPARE(f.checker.state(), State::failed());
        f.facade.checkForUpdatesNow();
        // A second configure logs nothing more, as the count below shows.
        f.configure(std::nullopt); // once only
        QCOMPARE(capture.matching(QStringLiteral("Update checks are off")).size(), 1);
        QCoreApplication::processEvents();
        // Neither check, the facade's user check, nor the repeated configure sent any request.
        QVERIFY(f.server.requests().isEmpty());
        // Not even the daily timer was started.
        QVERIFY(f.timers.activeTimers().empty());
    }

    void downloadKeepsOnlyVerifiedFiles_data() {
        QTest::addColumn<QByteArray>("served");
        QTest::addColumn<bool>("foreignOrigin");
        // -1 means the download must verify and be kept; any other value is the expected error
        // code.
        QTest::addColumn<int>("error"); // -1: verified
        QTest::newRow("signed") << payload << false << -1;
        QTest::newRow("tampered") << QByteArray(payload).replace("bytes", "BYTES") << false
                                  << int(UpdateDownloadError::badSignature);
        // The length must match the declared one exactly, whether the download is longer or
        // shorter.
        QTest::newRow("longer than declared") << payload + "!" << false << int(UpdateDownloadError::wrongLength);
        QTest::newRow("shorter than declared") << payload.chopped(1) << false << int(UpdateDownloadError::wrongLength);
        // The file sits on a second loopback server, a different origin from the feed's. It is
        // refused without any request being made to that server.
        QTest::newRow("another http origin") << payload << true << int(UpdateDownloadError::notAllowed);
    }

    void downloadKeepsOnlyVerifiedFiles() {
        QFETCH(QByteArray, served);
        QFETCH(bool, foreignOrigin);
        QFETCH(int, error);
        Fixture f;
        LoopbackHttpServer other;
        LoopbackHttpServer& host = foreignOrigin ? other : f.server;
        host.on("GET", filePath, Reply::respond(200, served));
        const QUrl file = host.url(QString::fromLatin1(filePath));
        f.server.on("GET", feedPath, Reply::respond(200, feed(signedItem(file))));
        // No stored last check, so the launch check runs and presents the update.
        f.configure(std::nullopt);
        QTRY_COMPARE(f.presenter.updates.size(), 1);

        const QFuture<QString> download = f.facade.controller()->download(f.presenter.updates.first());
        if (error < 0) {
            const QString path = await(download);
            // The file is named after the item's version, update-1.5.0.gz, inside the downloads
            // folder.
            QCOMPARE(path, f.downloads() + QStringLiteral("/update-1.5.0.gz"));
            QFile saved(path);
            QVERIFY(saved.open(QIODevice::ReadOnly));
            QCOMPARE(saved.readAll(), payload);
            // The saved file has no execute bits for anyone and cannot be read by others.
            QCOMPARE(saved.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther | QFile::ReadOther),
                     QFile::Permissions());
            // Only the kept file remains; no temporary or hidden files are left behind.
            QCOMPARE(QDir(f.downloads()).entryList(QDir::Files | QDir::Hidden),
                     QStringList{QFileInfo(path).fileName()});
            return;
        }
        try {
            await(download);
            QFAIL("an unverified download was kept");
        } catch (const UpdateDownloadFailure& failure) {
            QCOMPARE(int(failure.code()), error);
        }
        // A failed download leaves the folder empty.
        QVERIFY(QDir(f.downloads()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        if (foreignOrigin)
            QVERIFY(other.requests().isEmpty());
    }

    void dialogOffersDownloadAndInstall() {
        Fixture f;
        f.server.on("GET", filePath, Reply::respond(200, payload));
        const QUrl page = f.server.url(QStringLiteral("/releases/1.5"));
        f.server.on("GET", feedPath,
                    Reply::respond(200, feed(item("1.5.0", "1.5", f.server.url(QString::fromLatin1(filePath)),
                                                  payload.size(), keys().sign(payload), page.toString()))));
        f.configure(std::nullopt);
        QTRY_COMPARE(f.presenter.updates.size(), 1);

        UpdateDialog dialog(UpdateDialog::Mode::update, QStringLiteral("Nerlo"), QStringLiteral("1.4.2"),
                            f.presenter.updates.first(), f.facade.controller());
        QList<QUrl> opened;
        // The opener records each URL instead of opening it, and reports success.
        dialog.setUrlOpener([&](const QUrl& url) {
            opened.append(url);
            return true;
        });
        // The dialog stays alive after closing, so isVisible can still be checked.
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        dialog.show();
        // A look at the window under a real X server, on request (not part of the suite's runs).
        if (!qEnvironmentVariableIsEmpty("NERLO_SCREENSHOT")) {
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QTest::qWait(300);
            // Captures the whole screen with an external command into the file that the variable
            // names.
            QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                         qEnvironmentVariable("NERLO_SCREENSHOT")});
        }
        const auto* heading = dialog.findChild<QLabel*>(QStringLiteral("updateHeading"));
        QVERIFY2(heading, "the heading label");
        // The heading's text contains marks for where lines may break; they are stripped before
        // comparing.
        QCOMPARE(Nerlo::withoutPhraseMarks(heading->text()), QStringLiteral("Nerlo 1.5 is available"));
        const auto* notes = dialog.findChild<QPlainTextEdit*>(QStringLiteral("updateNotes"));
        QVERIFY2(notes, "the notes");
        QCOMPARE(notes->toPlainText(), QStringLiteral("Faster & calmer reminders."));
        QVERIFY(!notes->accessibleName().isEmpty());
        // Each button must have an accessible name and be reachable with Tab.
        for (const char* name : {"downloadButton", "installButton", "closeButton"}) {
            const auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(name));
            QVERIFY2(button, name);
            QVERIFY2(!button->accessibleName().isEmpty(), name);
            QVERIFY2(button->focusPolicy() & Qt::TabFocus, name);
        }

        // Starts the download; the status line changes only after the file has been verified.
        dialog.findChild<QPushButton*>(QStringLiteral("downloadButton"))->click();
        const auto* status = dialog.findChild<QLabel*>(QStringLiteral("updateStatus"));
        QVERIFY2(status, "the status line");
        // Selectable, so it is what a person copies: the path as it is, no joiner inside its numbers.
        QTRY_COMPARE(status->text(),
                     QStringLiteral("Downloaded and verified: ") + f.downloads() + QStringLiteral("/update-1.5.0.gz"));

        dialog.findChild<QPushButton*>(QStringLiteral("installButton"))->click();
        // Install opens the release page from the feed and then closes the dialog.
        QCOMPARE(opened, QList<QUrl>{page});
        QVERIFY(!dialog.isVisible());
    }

    void headingIsTheLargerText_data() {
        QTest::addColumn<QFont>("font");
        QFont points;
        points.setPointSizeF(10);
        QFont pixels;
        pixels.setPixelSize(13);
        // The heading must come out larger whether the application font is sized in points or in
        // pixels.
        QTest::newRow("sized in points") << points;
        QTest::newRow("sized in pixels") << pixels;
    }
    void headingIsTheLargerText() {
        QFETCH(QFont, font);
        // Any warning printed during the test fails it.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        const QFont before = QApplication::font();
        // The application font is set before the dialog is built, so the dialog takes its sizes
        // from it, and it is restored right after.
        QApplication::setFont(font);
        UpdateDialog dialog(UpdateDialog::Mode::upToDate, QStringLiteral("Nerlo"), QStringLiteral("1.4.2"),
                            std::nullopt, nullptr);
        QApplication::setFont(before);
        const auto* heading = dialog.findChild<QLabel*>(QStringLiteral("updateHeading"));
        const auto* detail = dialog.findChild<QLabel*>(QStringLiteral("updateDetail"));
        QVERIFY(heading && detail);
        // Sizes are compared in pixels, through QFontInfo, so point-sized and pixel-sized fonts
        // compare alike.
        QVERIFY(QFontInfo(heading->font()).pixelSize() > QFontInfo(detail->font()).pixelSize());
    }

    void dialogNeverOpensAForeignPage() {
        Fixture f;
        f.configure();
        UpdateItem offered;
        offered.displayVersion = QStringLiteral("1.5");
        // The release page is a local file: URL, not a web page.
        offered.releasePage = QUrl(QStringLiteral("file:///etc/passwd"));
        UpdateDialog dialog(UpdateDialog::Mode::update, QStringLiteral("Nerlo"), QStringLiteral("1.4.2"), offered,
                            f.facade.controller());
        // Such a page leaves the install button disabled.
        QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("installButton"))->isEnabled());
    }
};

// Runs UpdaterTest's slots as a GUI test program.
NERLO_TEST_GUI_MAIN(UpdaterTest)
#include "tst_updater.moc"
