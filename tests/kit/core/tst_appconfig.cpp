/*
 * Tests AppConfig::make, both from the record generated for the test build and from an empty
 * BundleInfo. It also checks that a feed address must parse, that distribution channels round-trip
 * through text, and AppVersion::normalize. The expected values for the generated record match that
 * build's settings, including NERLO_EXPECTED_SERVER.
 */
#include "NerloBundleInfo.h"
#include "TestMain.h"
#include "kit/core/AppConfig.h"
#include "kit/core/AppVersion.h"
#include "kit/core/DistributionChannel.h"

using namespace QuendrelKit;

class AppConfigTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsTheGeneratedRecord() {
        const BundleInfo info = NerloBundle::bundleInfo();
        const AppConfig config = AppConfig::make(info, QStringLiteral("nerlo"), QStringLiteral("help@example.org"));
        QCOMPARE(config.slug, QStringLiteral("nerlo"));
        QCOMPARE(config.bundleId, QStringLiteral("studio.quendrel.NerloTest"));
        // Quotes and backslashes survive the generation unchanged.
        QCOMPARE(config.appName, QStringLiteral("Nerlo \"Test\" \\ Build"));
        QCOMPARE(config.version, QStringLiteral("1.4.2-beta"));
        QCOMPARE(config.build, QStringLiteral("87"));
        QCOMPARE(info.appGroup, QStringLiteral("TEAM.studio.quendrel.Nerlo"));
        QCOMPARE(config.supportEmail, QStringLiteral("help@example.org"));
        QCOMPARE(config.channel, DistributionChannel::direct);
        // The server comes from the build setting alone, and is empty unless the build names one.
        QCOMPARE(info.serverBaseURL, QStringLiteral(NERLO_EXPECTED_SERVER));
        // hasBackend follows only whether the server string is non-empty.
        QCOMPARE(config.hasBackend(), !info.serverBaseURL.isEmpty());
        // The "-beta" suffix is dropped from the current version.
        QCOMPARE(AppVersion::current(info), QStringLiteral("1.4.2"));
    }

    void missingKeysFallBack() {
        // With no keys, the name falls back to the slug and the version to 0.0.0.
        // AppVersion::current on the same empty record still gives 1.0.0.
        const AppConfig config = AppConfig::make(BundleInfo{}, QStringLiteral("nerlo"), QString());
        QCOMPARE(config.bundleId, QStringLiteral("unknown.bundle"));
        QCOMPARE(config.appName, QStringLiteral("nerlo"));
        QCOMPARE(config.version, QStringLiteral("0.0.0"));
        QCOMPARE(config.build, QStringLiteral("0"));
        QVERIFY(!config.feedURL);
        QVERIFY(!config.edDSAPublicKey);
        QVERIFY(!config.hasBackend());
        QCOMPARE(AppVersion::current(BundleInfo{}), QStringLiteral("1.0.0"));
    }

    void feedAddressMustParse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("kept");
        QTest::newRow("https") << "https://updates.example.org/feed.xml" << true;
        QTest::newRow("space in the host") << "https://up dates.example.org/feed" << false;
        QTest::newRow("empty") << "" << false;
    }
    // The feed address is kept only when it parses, while the public key is kept either way.
    void feedAddressMustParse() {
        QFETCH(QString, text);
        QFETCH(bool, kept);
        BundleInfo info;
        info.updateFeedURL = text;
        info.updatePublicKey = QStringLiteral("key");
        const AppConfig config = AppConfig::make(info, QStringLiteral("nerlo"), QString());
        QCOMPARE(config.feedURL.has_value(), kept);
        if (kept)
            QCOMPARE(config.feedURL->toString(), text);
        QCOMPARE(config.edDSAPublicKey, QStringLiteral("key"));
    }

    void channelIsGivenOrRead() {
        // A channel passed to make is used as given.
        QCOMPARE(AppConfig::make({}, QStringLiteral("nerlo"), {}, DistributionChannel::appStore).channel,
                 DistributionChannel::appStore);
        for (const auto channel : {DistributionChannel::direct, DistributionChannel::appStore})
            QCOMPARE(DistributionChannels::fromText(DistributionChannels::toText(channel)), channel);
        QCOMPARE(DistributionChannels::toText(DistributionChannel::appStore), QStringLiteral("appStore"));
        // Text that names no channel gives an empty result.
        QVERIFY(!DistributionChannels::fromText(u"store"));
    }

    void normalize_data() {
        QTest::addColumn<std::optional<QString>>("input");
        QTest::addColumn<QString>("expected");
        // With no text, empty text or only blanks, the result is the default 1.0.0.
        QTest::newRow("nothing") << std::optional<QString>() << "1.0.0";
        QTest::newRow("empty") << std::optional<QString>(QString()) << "1.0.0";
        QTest::newRow("blanks") << std::optional<QString>(QStringLiteral(" \t ")) << "1.0.0";
        // Spaces, tabs and the no-break space are trimmed, and missing pieces become 0.
        QTest::newRow("blanks around") << std::optional<QString>(QStringLiteral(" 2.5\t")) << "2.5.0";
        QTest::newRow("no-break space") << std::optional<QString>(QStringLiteral("\u00a02.5")) << "2.5.0";
        // U+FEFF is no space separator: it is not trimmed and, leading a piece, leaves it without a number.
        QTest::newRow("zero-width no-break space before")
            << std::optional<QString>(QStringLiteral("\ufeff2.5")) << "1.0.0";
        QTest::newRow("zero-width no-break space in a piece")
            << std::optional<QString>(QStringLiteral("2.\ufeff5.1")) << "2.0.1";
        QTest::newRow("one piece") << std::optional<QString>(QStringLiteral("3")) << "3.0.0";
        // Only the first three pieces count, and leading zeros are dropped.
        QTest::newRow("four pieces") << std::optional<QString>(QStringLiteral("1.2.3.4")) << "1.2.3";
        QTest::newRow("leading zeros") << std::optional<QString>(QStringLiteral("01.002.0003")) << "1.2.3";
        // Trailing characters in a piece are ignored, so "2b" counts as 2.
        QTest::newRow("suffix") << std::optional<QString>(QStringLiteral("1.2b.3")) << "1.2.3";
        // An empty piece is skipped rather than counted as 0.
        QTest::newRow("empty piece") << std::optional<QString>(QStringLiteral("1..2")) << "1.2.0";
        // A middle piece with no digits becomes 0, but a first piece with none gives the default
        // 1.0.0.
        QTest::newRow("letters") << std::optional<QString>(QStringLiteral("1.x.3")) << "1.0.3";
        QTest::newRow("no leading digit") << std::optional<QString>(QStringLiteral("x1.2")) << "1.0.0";
        // A line break is not trimmed, so the first piece does not start with a digit.
        QTest::newRow("line break kept") << std::optional<QString>(QStringLiteral("\n2.5")) << "1.0.0";
        // A first piece too large for 64 bits becomes 0 while the later pieces are kept. The
        // largest signed 64-bit value itself still fits.
        QTest::newRow("too large") << std::optional<QString>(QStringLiteral("99999999999999999999.1")) << "0.1.0";
        QTest::newRow("largest 64-bit") << std::optional<QString>(QStringLiteral("9223372036854775807"))
                                        << "9223372036854775807.0.0";
        // A numeral outside ASCII gives 0 for its piece.
        QTest::newRow("other numerals") << std::optional<QString>(QStringLiteral("\u0663.1")) << "0.1.0";
        // Dots alone give the default 1.0.0.
        QTest::newRow("only dots") << std::optional<QString>(QStringLiteral("...")) << "1.0.0";
    }
    void normalize() {
        QFETCH(std::optional<QString>, input);
        QFETCH(QString, expected);
        QCOMPARE(AppVersion::normalize(input), expected);
    }
};

NERLO_TEST_MAIN(AppConfigTest)
#include "tst_appconfig.moc"
