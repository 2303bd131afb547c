/*
 * Checks that LegalLinks builds its site, mail, app, feedback and tip-page addresses from a
 * bundle, and that TipJar::open records an event before opening the tip page. Every link comes
 * from linksOn, which fills a BundleInfo and turns it into bases through
 * LegalLinks::Bases::fromBundle. Unusable bases must leave every link empty. Escaping is checked
 * on the fully encoded text, so each stray character is pinned down. The tip-jar test serves
 * remote config from a loopback server, so the telemetry switch decides whether a post reaches
 * /api/telemetry, and a RecordingWorkspace keeps every opened address.
 */
#include "FutureTesting.h"
#include "LoopbackHttpServer.h"
#include "RecordingWorkspace.h"
#include "TestMain.h"
#include "kit/core/LegalLinks.h"
#include "kit/core/RemoteConfig.h"
#include "kit/core/Telemetry.h"
#include "tests/kit/KitTestConfig.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

using namespace QuendrelKit;
using Nerlo::Testing::LoopbackHttpServer;
using Nerlo::Testing::RecordingWorkspace;
using Reply = LoopbackHttpServer::Reply;

namespace {

// Has no trailing slash; fixedLinksHangOffTheSite adds one and still expects a single '/' before
// each path.
const QString site = QStringLiteral("https://quendrel.example");

// The tip page defaults to a usable address, so most tests give only the site; an empty QString
// gives bases without a tip page.
LegalLinks linksOn(const QString& siteText, const QString& tipPage = QStringLiteral("https://tips.example/quendrel")) {
    BundleInfo bundle;
    bundle.makerSiteURL = siteText;
    bundle.supportAddress = QStringLiteral("help@quendrel.example");
    bundle.tipPageURL = tipPage;
    return LegalLinks(LegalLinks::Bases::fromBundle(bundle));
}

} // namespace

class LegalLinksTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fixedLinksHangOffTheSite() {
        const LegalLinks links = linksOn(site + u'/');
        QCOMPARE(links.privacy(), QUrl(site + QStringLiteral("/legal/privacy")));
        QCOMPARE(links.terms(), QUrl(site + QStringLiteral("/legal/terms")));
        QCOMPARE(links.apps(), QUrl(site + QStringLiteral("/apps")));
        QCOMPARE(links.supportEmail(), QUrl(QStringLiteral("mailto:help@quendrel.example")));
        QCOMPARE(links.supportAddress(), QStringLiteral("help@quendrel.example"));
    }

    // Each row is site text the bases must refuse: missing, plain http, or not a web address at
    // all.
    void withoutBasesEveryLinkIsEmpty_data() {
        QTest::addColumn<QString>("siteText");
        QTest::newRow("none") << QString();
        QTest::newRow("not secure") << "http://quendrel.example";
        QTest::newRow("not a web address") << "javascript:alert(1)";
    }
    void withoutBasesEveryLinkIsEmpty() {
        QFETCH(QString, siteText);
        // The same text is passed as the tip page, so the tip jar has no usable base either.
        const LegalLinks links = linksOn(siteText, siteText);
        QVERIFY(links.website().isEmpty());
        QVERIFY(links.privacy().isEmpty());
        QVERIFY(links.appPage(QStringLiteral("nerlo")).isEmpty());
        QVERIFY(links.feedback(QStringLiteral("nerlo"), std::nullopt, DistributionChannel::direct).isEmpty());
        QVERIFY(links.tipJar().isEmpty());
        // Bases built with no values also have no support address, so even the mailto link is
        // empty.
        QVERIFY(LegalLinks(LegalLinks::Bases{}).supportEmail().isEmpty());
    }

    void appPageKeepsSlugsInThePath_data() {
        QTest::addColumn<QString>("slug");
        QTest::addColumn<QString>("subPath");
        QTest::addColumn<QString>("link");
        QTest::newRow("slug") << "nerlo" << QString() << site + "/apps/nerlo";
        QTest::newRow("slug and sub-path") << "nerlo"
                                           << "changelog" << site + "/apps/nerlo/changelog";
        // Space becomes %20, '?' becomes %3F, '#' becomes %23 and '%' in the sub-path becomes %25,
        // so nothing can start a query or fragment.
        QTest::newRow("query and fragment characters") << "ner lo?x=1#top"
                                                       << "a%b" << site + "/apps/ner%20lo%3Fx=1%23top/a%25b";
    }
    void appPageKeepsSlugsInThePath() {
        QFETCH(QString, slug);
        QFETCH(QString, subPath);
        QFETCH(QString, link);
        const LegalLinks links = linksOn(site);
        // A null subPath calls the one-argument overload, so the default sub-path is covered as
        // well.
        const QUrl url = subPath.isNull() ? links.appPage(slug) : links.appPage(slug, subPath);
        QCOMPARE(url.toString(QUrl::FullyEncoded), link);
        QVERIFY(!url.hasQuery());
        QVERIFY(!url.hasFragment());
    }

    void feedbackQueryInOrder_data() {
        QTest::addColumn<std::optional<QString>>("version");
        QTest::addColumn<DistributionChannel>("channel");
        QTest::addColumn<QString>("query");
        // With no version the v item is left out entirely rather than sent empty; items always
        // come in the order app, v, ch.
        QTest::newRow("direct, no version")
            << std::optional<QString>() << DistributionChannel::direct << "app=nerlo&ch=direct";
        QTest::newRow("store, version") << std::optional<QString>(QStringLiteral("1.4.0"))
                                        << DistributionChannel::appStore << "app=nerlo&v=1.4.0&ch=appStore";
        // Here '+' becomes %2B, '&' %26, '=' %3D, '#' %23 and '%' %25, so the version cannot add a
        // second ch item or end the query.
        QTest::newRow("characters that mean something in a query")
            << std::optional<QString>(QStringLiteral("1.0 beta+1&ch=x#%41")) << DistributionChannel::direct
            << "app=nerlo&v=1.0%20beta%2B1%26ch%3Dx%23%2541&ch=direct";
    }
    void feedbackQueryInOrder() {
        QFETCH(std::optional<QString>, version);
        QFETCH(DistributionChannel, channel);
        QFETCH(QString, query);
        const QUrl url = linksOn(site).feedback(QStringLiteral("nerlo"), version, channel);
        QCOMPARE(url.toString(QUrl::FullyEncoded | QUrl::RemoveQuery), site + QStringLiteral("/feedback"));
        QCOMPARE(url.query(QUrl::FullyEncoded), query);
        // Decoding the v item must give back the exact version, so the escaping loses nothing.
        if (version)
            QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("v"), QUrl::FullyDecoded), *version);
    }

    void tipJarRecordsThenOpens_data() {
        QTest::addColumn<bool>("telemetryOn");
        QTest::newRow("telemetry on") << true;
        QTest::newRow("telemetry off") << false;
    }
    void tipJarRecordsThenOpens() {
        QFETCH(bool, telemetryOn);
        LoopbackHttpServer server;
        server.on("GET", "/api/config/nerlo",
                  Reply::respond(200, telemetryOn ? R"({"features":{},"telemetry":{"enabled":true}})"
                                                  : R"({"features":{},"telemetry":{"enabled":false}})"));
        server.on("POST", "/api/telemetry", Reply::respond(200));
        RemoteConfig remote;
        // Waits for the config to load, so Telemetry sees the switch before any event is tracked.
        Nerlo::Testing::await(remote.configure(Nerlo::Testing::kitTestConfig(server.baseUrl())));
        Telemetry telemetry(remote);
        telemetry.configure(Nerlo::Testing::kitTestConfig(server.baseUrl()));
        RecordingWorkspace workspace;

        const LegalLinks links = linksOn(site);
        TipJar::open(QStringLiteral("sidebar"), links, telemetry, workspace);
        // Opening happens in both rows, exactly once, with the same tipJar link.
        QCOMPARE(workspace.opened, QList<QUrl>{links.tipJar()});
        if (telemetryOn) {
            // Waits, because the post can reach the server after open has returned.
            QTRY_COMPARE(server.requestsTo("/api/telemetry").size(), 1);
            const QJsonObject event =
                QJsonDocument::fromJson(server.requestsTo("/api/telemetry").first().body).object();
            QCOMPARE(event.value(QLatin1String("event")).toString(), QStringLiteral("tip.open"));
            QCOMPARE(event.value(QLatin1String("props")).toObject(),
                     (QJsonObject{{QStringLiteral("from"), QStringLiteral("sidebar")}}));
        } else {
            // The switch is read when the event is tracked: nothing was started.
            QCoreApplication::processEvents();
            QCOMPARE(server.requestsTo("/api/telemetry").size(), 0);
        }

        // No tip page: no event, nothing opened.
        TipJar::open(QStringLiteral("sidebar"), linksOn(site, QString()), telemetry, workspace);
        // Still one opened address: empty links stop TipJar::open before it opens anything.
        QCOMPARE(workspace.opened.size(), 1);
        QCoreApplication::processEvents();
        // The count stays as the first call left it, so the second call sent nothing.
        QCOMPARE(server.requestsTo("/api/telemetry").size(), telemetryOn ? 1 : 0);
    }
};

NERLO_TEST_MAIN(LegalLinksTest)
#include "tst_legallinks.moc"
