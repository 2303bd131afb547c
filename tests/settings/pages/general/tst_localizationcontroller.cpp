/*
 * Qt Test cases for LocalizationController. They cover installing the bundle from the stored
 * appLanguage, switching language at run time, the LanguageChange events and default QLocale that
 * follow, the version counter, the reload callback, and what is stored for system and unknown
 * codes. KeyedWindow refills one label from localizedString and one from
 * QCoreApplication::translate at every LanguageChange, so both lookups are checked through live
 * widgets. One set of user defaults is opened in initTestCase and shared by every case, and the
 * first case relies on running before anything has installed the bundle.
 */
#include "GuiTestMain.h"
#include "app/interface/formatting/Formatting.h"
#include "app/interface/widgets/EmptyStateView.h"
#include "app/settings/pages/general/LocalizationController.h"
#include "platform/core/JsonSettings.h"
#include "platform/core/LocalizedBundle.h"

#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace Nerlo;

namespace {

// A window that sets its texts the way every Nerlo window does: from keys, again at each language change.
class KeyedWindow : public QWidget {
public:
    // Fills both labels once here; changeEvent fills them again at each language change.
    KeyedWindow() {
        auto* layout = new QVBoxLayout(this);
        m_bundleLabel = new QLabel(this);
        m_translatedLabel = new QLabel(this);
        layout->addWidget(m_bundleLabel);
        layout->addWidget(m_translatedLabel);
        retranslateUi();
    }

    QString bundleText() const { return m_bundleLabel->text(); }
    QString translatedText() const { return m_translatedLabel->text(); }
    // Counts the LanguageChange events this window received.
    int languageChanges = 0;

protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::LanguageChange) {
            ++languageChanges;
            retranslateUi();
        }
        // The event is still passed to QWidget, so its own handling is kept.
        QWidget::changeEvent(event);
    }

private:
    void retranslateUi() {
        m_bundleLabel->setText(localizedString(QStringLiteral("drink_kind.water")));
        // Uses the "Nerlo" context, the same one the cases look milk up in.
        m_translatedLabel->setText(QCoreApplication::translate("Nerlo", "drink_kind.milk"));
    }

    QLabel* m_bundleLabel;
    QLabel* m_translatedLabel;
};

} // namespace

class LocalizationControllerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The application's own user defaults, in the test's private configuration folder.
    void initTestCase() { m_defaults = JsonSettings::openUserDefaults(); }

    // Collects the text of every QLabel under the window, at any depth.
    static QStringList labelTexts(const QWidget& window) {
        QStringList texts;
        for (const QLabel* label : window.findChildren<QLabel*>())
            texts << label->text();
        return texts;
    }

    // Runs first: nothing has installed the bundle yet.
    void installingTwiceKeepsOneSetOfTables() {
        KeyedWindow window;
        // Stored and synced first, because installBundle reads the language from these defaults.
        m_defaults->setValue(QStringLiteral("appLanguage"), QStringLiteral("de"));
        m_defaults->sync();
        LocalizationController::installBundle();
        QCoreApplication::processEvents();
        // Exactly one LanguageChange reaches the window after processEvents.
        QCOMPARE(window.languageChanges, 1);
        QCOMPARE(window.translatedText(), QStringLiteral("Milch"));
        // Windows made from now on write and read numbers the German way, whatever the system's language.
        QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));

        // A second install sends no further LanguageChange, and translation still gives German, so
        // only one set of tables stays installed.
        LocalizationController::installBundle();
        QCoreApplication::processEvents();
        QCOMPARE(window.languageChanges, 1);
        QCOMPARE(QCoreApplication::translate("Nerlo", "drink_kind.milk"), QStringLiteral("Milch"));
    }

    void openWindowFollowsEachChange() {
        LocalizationController controller(*m_defaults, [](const QString&) {});
        KeyedWindow window;
        window.show();
        const QList<std::pair<QString, QString>> steps{
            {"en", "Water"}, {"de", "Wasser"}, {"ja", "水"}, {"en", "Water"}};
        for (const auto& [code, water] : steps) {
            controller.setLanguage(code);
            QCOMPARE(window.bundleText(), water);
            // The window's locale follows too; its first two letters equal the code.
            QCOMPARE(window.locale().name().left(2), code);
        }
        QCOMPARE(window.translatedText(), QStringLiteral("Milk"));
    }

    void kitControlsAndFormattersFollowWithoutRestart() {
        LocalizationController& controller = LocalizationController::shared();
        EmptyStateView view({.iconName = QStringLiteral("drop"),
                             .titleKey = QStringLiteral("drink_kind.water"),
                             .subtitleKey = QStringLiteral("drink_kind.tea")});
        view.show();
        controller.setLanguage(QStringLiteral("en"));
        QVERIFY(labelTexts(view).contains(QStringLiteral("Water")));
        // 1500 ml is written as 1.5 L in English and 1,5 L in German, with no restart between the
        // two.
        QCOMPARE(formatCompactVolume(1500, UnitSystem::ml), QStringLiteral("1.5 L"));

        controller.setLanguage(QStringLiteral("de"));
        QVERIFY2(labelTexts(view).contains(QStringLiteral("Wasser")), qPrintable(labelTexts(view).join(", ")));
        QCOMPARE(formatCompactVolume(1500, UnitSystem::ml), QStringLiteral("1,5 L"));

        controller.setLanguage(QStringLiteral("ja"));
        QVERIFY(labelTexts(view).contains(QStringLiteral("水")));
        QCOMPARE(view.locale().name(), QStringLiteral("ja_JP"));
    }

    // Setting the same code twice still counts twice: the version goes from 0 to 2, and the reload
    // callback runs for both calls.
    void versionRisesOncePerCallAndFormattersReload() {
        QStringList reloads;
        LocalizationController controller(*m_defaults, [&reloads](const QString& code) { reloads << code; });
        QSignalSpy changes(&controller, &LocalizationController::versionChanged);
        controller.setLanguage(QStringLiteral("fr"));
        controller.setLanguage(QStringLiteral("fr"));
        QCOMPARE(controller.version(), 2);
        QCOMPARE(changes.size(), 2);
        QCOMPARE(reloads, (QStringList{"fr", "fr"}));
    }

    // The choice is stored in the defaults the controller was given, and the language is resolved from
    // those, whatever the application's own user defaults say.
    void theLanguageComesFromTheDefaultsItWasGiven() {
        // The application's defaults say ja, which this controller, built over another file, must
        // ignore.
        m_defaults->setValue(QStringLiteral("appLanguage"), QStringLiteral("ja"));
        m_defaults->sync();
        QTemporaryDir folder;
        const std::unique_ptr<QSettings> other = JsonSettings::openFile(folder.filePath(QStringLiteral("other.json")));
        QString reloaded;
        LocalizationController controller(*other, [&reloaded](const QString& code) { reloaded = code; });
        controller.setLanguage(QStringLiteral("de"));
        QCOMPARE(other->value(QStringLiteral("appLanguage")), QVariant(QStringLiteral("de")));
        QCOMPARE(reloaded, QStringLiteral("de"));
        QCOMPARE(localizedString(QStringLiteral("drink_kind.water")), QStringLiteral("Wasser"));
        // The ja entry is removed so that later cases read no stored language.
        m_defaults->remove(QStringLiteral("appLanguage"));
        m_defaults->sync();
    }

    void systemAndUnknownCodesFollowTheSystem_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QVariant>("stored");
        // system stores nothing at all. it is stored as given, yet strings resolve as for the
        // system, which is English here.
        QTest::newRow("system") << QStringLiteral("system") << QVariant();
        QTest::newRow("Italian") << QStringLiteral("it") << QVariant(QStringLiteral("it"));
    }

    // The tests run with an English system language list.
    void systemAndUnknownCodesFollowTheSystem() {
        QFETCH(QString, code);
        QFETCH(QVariant, stored);
        LocalizationController controller(*m_defaults, [](const QString&) {});
        // Japanese is set first, so English afterwards shows a real switch back.
        controller.setLanguage(QStringLiteral("ja"));
        controller.setLanguage(code);
        QCOMPARE(m_defaults->value(QStringLiteral("appLanguage")), stored);
        QCOMPARE(localizedString(QStringLiteral("drink_kind.water")), QStringLiteral("Water"));
        // The choice is written through at once.
        const std::unique_ptr<QSettings> reread = JsonSettings::openFile(m_defaults->fileName());
        QCOMPARE(reread->value(QStringLiteral("appLanguage")), stored);
    }

    void aKeyNoTableHasReadsAsTheKey() {
        LocalizationController controller(*m_defaults, [](const QString&) {});
        controller.setLanguage(QStringLiteral("ja"));
        // A key found in no table comes back unchanged from both lookups.
        QCOMPARE(localizedString(QStringLiteral("nowhere.key")), QStringLiteral("nowhere.key"));
        QCOMPARE(QCoreApplication::translate("Nerlo", "nowhere.key"), QStringLiteral("nowhere.key"));
    }

private:
    std::unique_ptr<QSettings> m_defaults;
};

NERLO_TEST_GUI_MAIN(LocalizationControllerTest)

#include "tst_localizationcontroller.moc"
