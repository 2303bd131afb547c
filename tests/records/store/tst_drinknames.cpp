/*
 * Checks the language handling used for drink names. localizedDrinkName translates only the exact
 * seeded default names and known drink-kind keys, and returns any other stored text unchanged.
 * Every default-name and kind key must have a real translation in each supported language. Only
 * known codes are taken as a language override, and a key without a translation comes back as
 * itself. Tests switch the shared LocalizedBundle's override, which lives beyond one test, so
 * cleanup clears it.
 */
#include "TestMain.h"
#include "app/records/store/DrinkChoice.h"
#include "platform/core/LocalizedBundle.h"

using namespace Nerlo;

class DrinkNamesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls cleanup after each test function, so an override set by one test cannot change
    // the language of the next.
    void cleanup() { LocalizedBundle::shared().setLanguageOverride(QString()); }

    void namesFollowTheLanguageSwitch_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("japanese");

        // Each row gives the stored text and what it must read as in English, German and Japanese.
        QTest::newRow("seeded Glass") << "Glass"
                                      << "Glass"
                                      << "Glas" << QString::fromUtf8("グラス");
        QTest::newRow("seeded Bottle S") << "Bottle S"
                                         << "Bottle S"
                                         << "Flasche S" << QString::fromUtf8("ボトル S");
        QTest::newRow("kind key") << "drink_kind.energyDrink"
                                  << "Energy drink"
                                  << "Energydrink" << QString::fromUtf8("エナジードリンク");
        QTest::newRow("kind key tea") << "drink_kind.tea"
                                      << "Tea"
                                      << "Tee" << QString::fromUtf8("お茶");
        // Only exact seeded names and real kinds are translated; everything else is the user's own text.
        QTest::newRow("seeded name in other case") << "glass"
                                                   << "glass"
                                                   << "glass"
                                                   << "glass";
        QTest::newRow("trailing space") << "Mug "
                                        << "Mug "
                                        << "Mug "
                                        << "Mug ";
        // The kind prefix alone is not enough: "soda", an empty kind and "Tea" with a capital
        // letter are not kinds, so the text is kept.
        QTest::newRow("prefix and no kind") << "drink_kind.soda"
                                            << "drink_kind.soda"
                                            << "drink_kind.soda"
                                            << "drink_kind.soda";
        QTest::newRow("prefix alone") << "drink_kind."
                                      << "drink_kind."
                                      << "drink_kind."
                                      << "drink_kind.";
        QTest::newRow("kind in other case") << "drink_kind.Tea"
                                            << "drink_kind.Tea"
                                            << "drink_kind.Tea"
                                            << "drink_kind.Tea";
        QTest::newRow("typed name") << "Mate"
                                    << "Mate"
                                    << "Mate"
                                    << "Mate";
    }

    void namesFollowTheLanguageSwitch() {
        QFETCH(QString, stored);
        QFETCH(QString, english);
        QFETCH(QString, german);
        QFETCH(QString, japanese);

        // The same stored text is read three times under different overrides, so the name is
        // looked up when asked, not kept from an earlier language.
        LocalizedBundle::shared().setLanguageOverride(QStringLiteral("en"));
        QCOMPARE(localizedDrinkName(stored), english);
        LocalizedBundle::shared().setLanguageOverride(QStringLiteral("de"));
        QCOMPARE(localizedDrinkName(stored), german);
        LocalizedBundle::shared().setLanguageOverride(QStringLiteral("ja"));
        QCOMPARE(localizedDrinkName(stored), japanese);
    }

    void everyKeyIsTranslatedInEveryLanguage() {
        QStringList keys{QStringLiteral("drink.default.glass"), QStringLiteral("drink.default.mug"),
                         QStringLiteral("drink.default.bottle_small"), QStringLiteral("drink.default.bottle_large")};
        for (const auto& [kind, name] : allCases<DrinkKind>())
            keys.append(DrinkKinds::localizationKey(kind));
        for (const QString& language : LocalizedBundle::supportedLanguages()) {
            LocalizedBundle::shared().setLanguageOverride(language);
            for (const QString& key : keys) {
                const QString text = localizedString(key);
                // Comparing with the key catches a missing entry, because a lookup that finds
                // nothing returns the key itself, as the last test shows.
                QVERIFY2(!text.isEmpty() && text != key, qPrintable(language + QLatin1Char(' ') + key));
            }
        }
    }

    void onlyTheSixCodesSelectATable_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("override");
        // An unknown or malformed code, even a path or an upper-case code, leaves the override
        // empty rather than being stored.
        QTest::newRow("known") << "fr"
                               << "fr";
        QTest::newRow("unknown") << "pt"
                                 << "";
        QTest::newRow("system") << "system"
                                << "";
        QTest::newRow("a path") << "../../etc/passwd"
                                << "";
        QTest::newRow("upper case") << "DE"
                                    << "";
    }

    void onlyTheSixCodesSelectATable() {
        QFETCH(QString, code);
        QFETCH(QString, override);
        LocalizedBundle::shared().setLanguageOverride(code);
        QCOMPARE(LocalizedBundle::shared().languageOverride(), override);
        // With no override the system's language (English here: LANG is en_US) answers.
        QCOMPARE(LocalizedBundle::shared().currentLanguage(), override.isEmpty() ? QStringLiteral("en") : override);
    }

    void missingKeyFallsBackToTheKey() {
        LocalizedBundle::shared().setLanguageOverride(QStringLiteral("tr"));
        // A key absent from the tables comes back unchanged, which is what the check in
        // everyKeyIsTranslatedInEveryLanguage relies on to detect a gap.
        QCOMPARE(localizedString(QStringLiteral("no.such.key")), QStringLiteral("no.such.key"));
    }
};

NERLO_TEST_MAIN(DrinkNamesTest)
#include "tst_drinknames.moc"
