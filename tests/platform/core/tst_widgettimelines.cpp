#include "LogCapture.h"
#include "TestMain.h"
#include "platform/core/WidgetTimelines.h"

using namespace Nerlo;

// Without a session bus the widget cannot be asked to reload; that is said once, not at every write.
class WidgetTimelinesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void withoutABusTheFailureIsLoggedOnce() {
        Testing::LogCapture log;
        SessionBusWidgetTimelines timelines;
        timelines.reloadTimelines(QStringLiteral("NerloWidget"));
        timelines.reloadTimelines(QStringLiteral("NerloWidget"));
        QCOMPARE(log.matching(QStringLiteral("No session bus")).size(), 1);
    }
};

NERLO_TEST_MAIN(WidgetTimelinesTest)
#include "tst_widgettimelines.moc"
