// Shows the first-run window at one step, for the screenshot script: onboarding_scene <step 1-5>
// <light|dark> <language>. Step 4 shows the notification permission as not yet asked for; "3-invalid" shows
// the profile step with a weight the store refuses, "5-error" the last step after a failed Finish. Prints
// "ready" once the window is drawn, then stays until it is ended.
#include "OnboardingFixture.h"
#include "TestMain.h"
#include "app/interface/widgets/KitAccessibility.h"
#include "app/interface/widgets/Theme.h"
#include "app/onboarding/firstrun/OnboardingWindow.h"
#include "platform/core/LocalizedBundle.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

using namespace Nerlo;

int main(int argc, char** argv) {
    Testing::isolateUserFolders();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString scene = args.value(1, QStringLiteral("1"));
    LocalizedBundle::install(args.value(3, QStringLiteral("en")));
    Theme::shared().install();
    Theme::shared().setPreference(args.value(2, QStringLiteral("light")));
    KitAccessibility::install();

    Testing::OnboardingFixture f;
    OnboardingWindow window(*f.model);
    window.setTerminate([] {});
    window.show();
    window.window()->move(40, 40);
    const int step = scene.left(1).toInt();
    for (int i = 1; i < step; ++i)
        f.model->setCurrentStep(i + 1);
    if (scene == QLatin1String("3-invalid")) {
        OnboardingDraft draft = f.model->draft();
        draft.weightKg = 0;
        f.model->setDraft(draft);
    }
    if (scene == QLatin1String("5-error")) {
        // The preferences step read the profile on its way past; the next store operation is the save.
        f.settle();
        f.store.failOperation(0);
        Testing::await(f.model->commit());
    }

    QTimer::singleShot(1000, &app, [] {
        std::printf("ready\n");
        std::fflush(stdout);
    });
    QTimer::singleShot(30000, &app, &QCoreApplication::quit);
    return app.exec();
}
