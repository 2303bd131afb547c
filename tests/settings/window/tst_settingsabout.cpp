/*
 * Tests the About settings page, which is built from an update checker, bundle details, a set of
 * link bases and a callback that receives each URL the page opens. Each test builds its own
 * Checker, an update checker over a facade that stays unconfigured unless the test configures it,
 * and finds widgets by object name. The update tests steer results through an environment stub,
 * which is cleared before every test. When a running check must be cancelled by deleting or hiding
 * the page, they use a loopback HTTP server instead. Other tests cover the header text, link
 * targets, the link rows dropped when bases are missing, and heading rendering.
 */
#include "FakeTime.h"
#include "GuiTestMain.h"
#include "KitTestConfig.h"
#include "LoopbackHttpServer.h"
#include "TestClock.h"
#include "app/interface/widgets/NerloButton.h"
#include "app/settings/controls/SettingsGroup.h"
#include "app/settings/controls/SettingsLabel.h"
#include "app/settings/window/AboutSettingsView.h"
#include "kit/core/HTTPClient.h"
#include "kit/core/LegalLinks.h"
#include "kit/core/UpdaterFacade.h"
#include "platform/core/JsonSettings.h"
#include "platform/core/LocalizedBundle.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTemporaryDir>
#include <QUrlQuery>

using namespace Nerlo;
using namespace std::chrono_literals;
using QuendrelKit::UpdateChecker;
using namespace Nerlo::Testing;
using Reply = LoopbackHttpServer::Reply;

namespace {

// Link bases for the tests that need every link: a site base, a support mail address and a tip
// page.
const QuendrelKit::LegalLinks links({QUrl(QStringLiteral("https://maker.example")),
                                     QStringLiteral("help@maker.example"),
                                     QUrl(QStringLiteral("https://tips.example/maker"))});

// Either field may be absent, which the header and update tests use to reach the page's fallbacks.
QuendrelKit::BundleInfo bundle(std::optional<QString> name, std::optional<QString> version) {
    QuendrelKit::BundleInfo info;
    info.bundleName = std::move(name);
    info.shortVersion = std::move(version);
    return info;
}

// Logs the missing object's name and returns null, so a failed lookup is named in the test output.
template <typename T = QWidget> T* child(const QWidget& root, const QString& name) {
    T* found = root.findChild<T*>(name);
    if (!found)
        qWarning("No %s in the page", qPrintable(name));
    return found;
}

// An update checker over an unconfigured facade: each check fails at once, unless the stub answers.
struct Checker {
    // Members are built in declaration order: timers needs monotonic, and checker needs both
    // facade and timers.
    Testing::FakeMonotonicClock monotonic;
    Testing::FakeTimerFactory timers{monotonic};
    QuendrelKit::UpdaterFacade facade;
    UpdateChecker checker{facade, timers};
};

} // namespace

// Lets QTest carry link bases in a data column.
Q_DECLARE_METATYPE(QuendrelKit::LegalLinks::Bases)

class TestSettingsAbout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test, so a stub set by one row cannot leak into a later test.
    void init() { qunsetenv(UpdateChecker::stubVariable); }

    void headerShowsNameAndVersion_data() {
        QTest::addColumn<std::optional<QString>>("name");
        QTest::addColumn<std::optional<QString>>("version");
        QTest::addColumn<QString>("shownName");
        QTest::addColumn<QString>("shownVersion");
        // A version of 2.1 is shown as 2.1.0. No name and no version give the default name and
        // 1.0.0. A name containing format markers must be shown exactly as given.
        QTest::newRow("from the record") << std::optional<QString>(QStringLiteral("Nerlo Beta"))
                                         << std::optional<QString>(QStringLiteral("2.1")) << "Nerlo Beta"
                                         << "Version 2.1.0";
        QTest::newRow("no name, no version") << std::optional<QString>() << std::optional<QString>() << "Nerlo"
                                             << "Version 1.0.0";
        QTest::newRow("a name that names a format")
            << std::optional<QString>(QStringLiteral("%@ %1")) << std::optional<QString>(QStringLiteral("3")) << "%@ %1"
            << "Version 3.0.0";
    }
    void headerShowsNameAndVersion() {
        QFETCH(std::optional<QString>, name);
        QFETCH(std::optional<QString>, version);
        QFETCH(QString, shownName);
        QFETCH(QString, shownVersion);
        Checker c;
        AboutSettingsView page(c.checker, bundle(name, version), links, [](const QUrl&) {});
        QCOMPARE(child<QLabel>(page, QStringLiteral("settings.about.appName"))->text(), shownName);
        QCOMPARE(child<QLabel>(page, QStringLiteral("settings.about.version"))->text(), shownVersion);
        // The page also carries a root widget under this name.
        QVERIFY(child(page, QStringLiteral("settings.about.root")));
    }

    void updateRowFollowsTheChecker_data() {
        QTest::addColumn<QByteArray>("stub");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("buttonText");
        // Each stub value selects one outcome: the status text, which of the two buttons is
        // visible, and its label. With no bundle version, the version in the texts is 1.0.0.
        QTest::newRow("up to date") << QByteArray("current") << "Nerlo 1.0.0 is up to date."
                                    << "settings.about.checkUpdates"
                                    << "Check for updates";
        QTest::newRow("update available") << QByteArray("available") << "Version 1.0.0 is available."
                                          << "settings.about.installUpdate"
                                          << "Install update";
        QTest::newRow("failed") << QByteArray("failed") << "The check did not succeed. Try again later."
                                << "settings.about.checkUpdates"
                                << "Try again";
    }
    void updateRowFollowsTheChecker() {
        QFETCH(QByteArray, stub);
        QFETCH(QString, status);
        QFETCH(QString, button);
        QFETCH(QString, buttonText);
        Checker c;
        // The stub answers in place of a feed.
        qputenv(UpdateChecker::stubVariable, stub);
        AboutSettingsView page(c.checker, bundle(std::nullopt, std::nullopt), links, [](const QUrl&) {});
        page.show();
        // Opening the page starts nothing.
        QCOMPARE(c.checker.state(), UpdateChecker::State::idle());
        QCOMPARE(page.statusText(), QStringLiteral("Check whether a newer version is out."));

        QTest::mouseClick(child(page, QStringLiteral("settings.about.checkUpdates")), Qt::LeftButton);
        // Compared right after the click: with the stub set, the result is already in place when
        // the click returns.
        QCOMPARE(page.statusText(), status);
        auto* shown = child<NerloButton>(page, button);
        QVERIFY(shown->isVisible());
        QVERIFY(shown->isEnabled());
        QCOMPARE(shown->text(), buttonText);
        // Only one of the two buttons is visible at a time, so the one not under test must be
        // hidden.
        const QString other = button == QLatin1String("settings.about.checkUpdates")
                                  ? QStringLiteral("settings.about.installUpdate")
                                  : QStringLiteral("settings.about.checkUpdates");
        QVERIFY(!child(page, other)->isVisible());
    }

    // A build without an update feed has nothing to check against: the row offers no check, and says where
    // updates come from instead.
    void withoutAFeedTheRowOffersNoCheck() {
        // init has cleared the stub and this facade is never configured, so there is no feed.
        Checker c;
        AboutSettingsView page(c.checker, bundle(std::nullopt, std::nullopt), links, [](const QUrl&) {});
        page.show();
        QCOMPARE(page.statusText(), QStringLiteral("Updates come with your system’s packages."));
        for (const QString& name :
             {QStringLiteral("settings.about.checkUpdates"), QStringLiteral("settings.about.installUpdate")}) {
            const QWidget* button = page.findChild<QWidget*>(name);
            // Passes when a button is either absent or hidden.
            QVERIFY2(!button || !button->isVisible(), qPrintable(name + QStringLiteral(" is offered")));
        }
        QCOMPARE(c.checker.state(), UpdateChecker::State::idle());
    }

    void leavingThePageCancelsARunningCheck() {
        // A facade with a feed: its answer comes later, over the loopback server.
        LoopbackHttpServer server;
        // The feed answers 500. If that late reply were still handled after cancelling, the
        // checker's state would leave idle.
        server.on("GET", "/feed.json", Reply::respond(500));
        QTemporaryDir folder;
        QuendrelKit::AppConfig config = Testing::kitTestConfig(server.baseUrl());
        config.feedURL = server.url(QStringLiteral("/feed.json"));
        config.edDSAPublicKey = QString::fromLatin1(QByteArray(32, '\x07').toBase64());
        Checker c;
        TestClock clock;
        QuendrelKit::UpdaterFacade::Dependencies dependencies;
        dependencies.defaults = JsonSettings::openFile(folder.filePath(QStringLiteral("defaults.json")));
        dependencies.defaults->setValue(QuendrelKit::KitUpdater::lastCheckTimeKey, clock.now());
        dependencies.clock = &clock;
        dependencies.timers = &c.timers;
        // A 3-second HTTP timeout bounds the request.
        dependencies.http = QuendrelKit::HTTPClient(QuendrelKit::HTTPClient::userAgent(config), 3s);
        dependencies.downloadFolder = folder.filePath(QStringLiteral("downloads"));
        c.facade.configure(config, std::move(dependencies));

        // Built on the heap so it can be deleted while its check is running.
        auto* page = new AboutSettingsView(c.checker, bundle(std::nullopt, std::nullopt), links, [](const QUrl&) {});
        page->show();
        QTest::mouseClick(child(*page, QStringLiteral("settings.about.checkUpdates")), Qt::LeftButton);
        QCOMPARE(c.checker.state(), UpdateChecker::State::checking());
        QCOMPARE(page->statusText(), QStringLiteral("Checking for updates…"));
        // The check button is disabled while a check runs.
        QVERIFY(!child(*page, QStringLiteral("settings.about.checkUpdates"))->isEnabled());

        // Another tab: the page goes, and with it the check.
        delete page;
        // Deleting the page returns the checker to idle at once, before the request is answered.
        QCOMPARE(c.checker.state(), UpdateChecker::State::idle());
        // Waits until the request reaches the server, then spins the event loop so its reply can
        // come back. The state must still be idle after that.
        QTRY_VERIFY(server.requestsTo("/feed.json").size() >= 1);
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(c.checker.state(), UpdateChecker::State::idle());

        // Hidden (the window closed) likewise.
        AboutSettingsView again(c.checker, bundle(std::nullopt, std::nullopt), links, [](const QUrl&) {});
        again.show();
        QTest::mouseClick(child(again, QStringLiteral("settings.about.checkUpdates")), Qt::LeftButton);
        QCOMPARE(c.checker.state(), UpdateChecker::State::checking());
        // Hiding has the same effect as deleting: the running check ends and the state is idle
        // straight away.
        again.hide();
        QCOMPARE(c.checker.state(), UpdateChecker::State::idle());
    }

    void linksOpenTheMakersPages() {
        Checker c;
        QList<QUrl> opened;
        AboutSettingsView page(c.checker, bundle(std::nullopt, QStringLiteral("1.4")), links,
                               [&](const QUrl& url) { opened.append(url); });
        page.show();
        // Rows are clicked in this order, so opened[i] is the URL of rows[i].
        const QStringList rows{QStringLiteral("website"),  QStringLiteral("privacy"),  QStringLiteral("terms"),
                               QStringLiteral("support"),  QStringLiteral("feedback"), QStringLiteral("tip"),
                               QStringLiteral("more_apps")};
        for (const QString& row : rows) {
            auto* link = child<QAbstractButton>(page, QStringLiteral("settings.about.link.") + row);
            QVERIFY(link);
            QVERIFY(!link->accessibleName().isEmpty());
            QTest::mouseClick(link, Qt::LeftButton);
        }
        QCOMPARE(opened.size(), rows.size());
        // The site links add paths to the site base, support opens a mail URL, and the tip link is
        // the tip base unchanged. The terms link is only counted.
        QCOMPARE(opened[0], QUrl(QStringLiteral("https://maker.example/apps/nerlo")));
        QCOMPARE(opened[1], QUrl(QStringLiteral("https://maker.example/legal/privacy")));
        QCOMPARE(opened[3].scheme(), QStringLiteral("mailto"));
        const QUrlQuery feedback(opened[4]);
        QCOMPARE(feedback.queryItemValue(QStringLiteral("app")), QStringLiteral("nerlo"));
        // The feedback query carries the app, the bundle version 1.4 padded to 1.4.0, and the
        // channel.
        QCOMPARE(feedback.queryItemValue(QStringLiteral("v")), QStringLiteral("1.4.0"));
        QCOMPARE(feedback.queryItemValue(QStringLiteral("ch")), QStringLiteral("direct"));
        QCOMPARE(opened[5], QUrl(QStringLiteral("https://tips.example/maker")));
        QCOMPARE(opened[6], QUrl(QStringLiteral("https://maker.example/apps")));
    }

    // The page's headings are drawn as every other page's group headings are.
    void headingsLookLikeTheOtherPages() {
        Checker c;
        AboutSettingsView page(c.checker, bundle(std::nullopt, std::nullopt), links, [](const QUrl&) {});
        page.resize(640, 480);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QStringList headings;
        for (const QString& key :
             {QStringLiteral("settings.about.updates_heading"), QStringLiteral("settings.about.links_heading")}) {
            // Every label whose text equals the localized heading is matched. For each match, a
            // SettingsGroup with the same key is sized to the label's width, and its title must
            // render pixel for pixel like the label.
            for (QLabel* label : page.findChildren<QLabel*>()) {
                if (label->text() != localizedString(key))
                    continue;
                headings.append(key);
                SettingsGroup group(key);
                group.resize(label->width(), group.sizeHint().height());
                group.show();
                QVERIFY(QTest::qWaitForWindowExposed(&group));
                QCOMPARE(group.title()->grab().toImage(), label->grab().toImage());
            }
        }
        // Two matching labels are expected in all, across both keys.
        QCOMPARE(headings.size(), 2);
    }

    // A build without the maker's site shows only the links it has an address for, and without any address
    // no links group at all.
    void linksWithoutAnAddressHaveNoRow_data() {
        QTest::addColumn<QuendrelKit::LegalLinks::Bases>("bases");
        QTest::addColumn<QStringList>("rows");
        // Each row gives partial bases and the link rows expected for them; with no bases, no rows
        // are expected.
        QTest::newRow("tip page only") << QuendrelKit::LegalLinks::Bases{{}, {}, QUrl("https://tips.example/maker")}
                                       << QStringList{"tip"};
        QTest::newRow("support address only")
            << QuendrelKit::LegalLinks::Bases{{}, "help@maker.example", {}} << QStringList{"support"};
        QTest::newRow("none") << QuendrelKit::LegalLinks::Bases{} << QStringList{};
    }
    void linksWithoutAnAddressHaveNoRow() {
        QFETCH(QuendrelKit::LegalLinks::Bases, bases);
        QFETCH(QStringList, rows);
        Checker c;
        AboutSettingsView page(c.checker, bundle(std::nullopt, std::nullopt), QuendrelKit::LegalLinks(bases),
                               [](const QUrl&) {});
        QStringList shown;
        for (const QAbstractButton* button : page.findChildren<QAbstractButton*>())
            if (button->objectName().startsWith(QLatin1String("settings.about.link.")))
                shown.append(button->objectName().mid(20));
        QCOMPARE(shown, rows);
        bool heading = false;
        for (const QLabel* label : page.findChildren<QLabel*>())
            heading = heading || label->text() == localizedString(QStringLiteral("settings.about.links_heading"));
        // The links heading must be present exactly when at least one link row is expected.
        QCOMPARE(heading, !rows.isEmpty());
    }
};

NERLO_TEST_GUI_MAIN(TestSettingsAbout)
#include "tst_settingsabout.moc"
