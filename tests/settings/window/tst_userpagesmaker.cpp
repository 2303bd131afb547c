/*
 * A GUI test that builds the Profile and My drinks settings pages with makeSettingsPage from one
 * coordinator over a test fixture's dependencies, then checks each page's type, root widget and
 * loaded data.
 */
#include "GuiTestMain.h"
#include "SettingsFixture.h"
#include "app/settings/pages/user/MyDrinksSection.h"
#include "app/settings/pages/user/ProfileSection.h"
#include "app/settings/window/SettingsCoordinator.h"
#include "app/settings/window/SettingsPages.h"

using namespace Nerlo;

class UserPagesMakerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The settings window's Profile and My drinks tabs show the real pages over the window's services.
    void tabsShowTheirPages() {
        Testing::SettingsFixture f;
        SettingsCoordinator coordinator(f.dependencies());
        // The returned widget has no parent, so the unique_ptr owns and deletes it.
        std::unique_ptr<QWidget> profile(makeSettingsPage(SettingsTab::profile, coordinator));
        auto* profilePage = qobject_cast<ProfileSection*>(profile.get());
        QVERIFY(profilePage);
        QVERIFY(profile->findChild<QWidget*>(QStringLiteral("settings.profile.root")));
        // The profile arrives asynchronously, so QTRY_VERIFY polls until it is set.
        QTRY_VERIFY(profilePage->profileViewModel().profile().has_value());

        // Defaults are seeded first so the drinks list has rows to show.
        Testing::await(f.drinkPresets.seedDefaultsIfNeeded());
        std::unique_ptr<QWidget> drinks(makeSettingsPage(SettingsTab::myDrinks, coordinator));
        auto* drinksPage = qobject_cast<MyDrinksSection*>(drinks.get());
        QVERIFY(drinksPage);
        QVERIFY(drinks->findChild<QWidget*>(QStringLiteral("settings.myDrinks.root")));
        // Rows also load asynchronously, hence polling.
        QTRY_VERIFY(!drinksPage->rows().isEmpty());
    }
};

NERLO_TEST_GUI_MAIN(UserPagesMakerTest)
#include "tst_userpagesmaker.moc"
