/*
 * Checks the gallery window with the accessibility walk, once for each supported interface
 * language. Every accessible element must have a role. The test counts Graphic elements, requires
 * exactly one, and requires it to carry the name the test compares. Every interactive element must
 * have a name that is not blank after trimming, and there must be at least 20 of them. The
 * language override is set in each row and cleared in cleanupTestCase.
 */
#include "AccessibleWalk.h"
#include "GuiTestMain.h"
#include "app/interface/widgets/Theme.h"
#include "gallery/GalleryWindow.h"
#include "platform/core/LocalizedBundle.h"

using namespace Nerlo;

class GalleryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Theme::shared().install(); }
    void cleanupTestCase() { LocalizedBundle::shared().setLanguageOverride(QString()); }

    void everyElementHasANameAndARole_data() {
        QTest::addColumn<QString>("language");
        for (const QString& code : LocalizedBundle::supportedLanguages())
            QTest::newRow(qPrintable(code)) << code;
    }

    void everyElementHasANameAndARole() {
        QFETCH(QString, language);
        LocalizedBundle::shared().setLanguageOverride(language);
        Gallery::GalleryWindow window;
        window.show();
        // The test waits until the window is exposed, so the walk sees shown widgets.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        int interactive = 0;
        int logos = 0;
        for (QAccessibleInterface* element : Testing::accessibleElements(&window)) {
            QVERIFY(element->role() != QAccessible::NoRole);
            if (element->role() == QAccessible::Graphic) {
                ++logos;
                QCOMPARE(element->text(QAccessible::Name), QStringLiteral("Nerlo"));
            }
            if (!Testing::isInteractive(element))
                continue;
            ++interactive;
            // The failure message names the element's class and numeric role, so the unnamed
            // control can be found.
            QVERIFY2(!element->text(QAccessible::Name).trimmed().isEmpty(),
                     qPrintable(QStringLiteral("%1 (role %2) has no name")
                                    .arg(QString::fromLatin1(element->object()->metaObject()->className()))
                                    .arg(int(element->role()))));
        }
        QCOMPARE(logos, 1);
        // This is a lower bound, not an exact count, so adding controls to the gallery does not
        // break the test.
        QVERIFY(interactive >= 20);
    }
};

NERLO_TEST_GUI_MAIN(GalleryTest)
#include "tst_gallery.moc"
