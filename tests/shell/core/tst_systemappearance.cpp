/*
 * Checks the light or dark appearance read from the desktop settings portal. ask() queries a fresh
 * portal and waits up to the shared patience for the callback. With no portal process the answer
 * is light. Otherwise each row sets the colour-scheme key on one fake portal, started for the
 * first row and kept, and only the unsigned number 1 gives dark.
 */
#include "FakePortalProcess.h"
#include "TestMain.h"
#include "app/shell/core/SystemAppearance.h"
#include "platform/core/DesktopSettingsPortal.h"

#include <QTest>

using namespace Nerlo;

class SystemAppearanceTest : public QObject {
    Q_OBJECT

private:
    Appearance ask() {
        DesktopSettingsPortal portal;
        std::optional<Appearance> answer;
        systemAppearance(portal, [&answer](Appearance appearance) { answer = appearance; });
        // qFatal rather than a QVERIFY, because QVERIFY returns from the function and ask returns
        // a value.
        if (!QTest::qWaitFor([&answer] { return answer.has_value(); }, Testing::patience))
            qFatal("The appearance never came");
        return *answer;
    }

private Q_SLOTS:
    void withoutPortalIsLight() { QCOMPARE(ask(), Appearance::light); }

    void onlyDarkPreferenceIsDark_data() {
        QTest::addColumn<QVariant>("scheme");
        QTest::addColumn<Appearance>("appearance");
        QTest::newRow("prefers dark") << QVariant(1u) << Appearance::dark;
        QTest::newRow("no preference") << QVariant(0u) << Appearance::light;
        QTest::newRow("prefers light") << QVariant(2u) << Appearance::light;
        QTest::newRow("unknown number") << QVariant(7u) << Appearance::light;
        QTest::newRow("a text") << QVariant(QStringLiteral("dark")) << Appearance::light;
    }

    void onlyDarkPreferenceIsDark() {
        QFETCH(QVariant, scheme);
        QFETCH(Appearance, appearance);
        // Test slots run in declaration order, so withoutPortalIsLight has already run with no
        // portal before this starts one.
        if (!m_portal) {
            m_portal = std::make_unique<Testing::FakePortalProcess>();
            QVERIFY(m_portal->start());
        }
        QVERIFY(
            m_portal->set(DesktopSettingsPortal::appearanceNamespace, DesktopSettingsPortal::colorSchemeKey, scheme));
        QCOMPARE(ask(), appearance);
    }

private:
    std::unique_ptr<Testing::FakePortalProcess> m_portal;
};

NERLO_TEST_MAIN(SystemAppearanceTest)

#include "tst_systemappearance.moc"
