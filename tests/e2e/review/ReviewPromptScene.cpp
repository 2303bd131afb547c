// Shows the review window in one scene, for the screenshot script: review_prompt_scene <scene> <light|dark>
// <language>. Scenes: form (as it opens), error (filled in, after the server refused it), thanks (after the
// server took it). Prints "ready" once the window shows the scene, then stays until it is ended.
#include "LoopbackHttpServer.h"
#include "TestMain.h"
#include "app/interface/widgets/Theme.h"
#include "app/onboarding/review/ReviewPromptView.h"
#include "platform/core/JsonSettings.h"
#include "platform/core/LocalizedBundle.h"
#include "tests/onboarding/review/ReviewPromptTesting.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <cstdio>

using namespace Nerlo;
using Nerlo::Testing::LoopbackHttpServer;

int main(int argc, char** argv) {
    Testing::isolateUserFolders();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString scene = args.value(1, QStringLiteral("form"));
    const QString language = args.value(3, QStringLiteral("en"));
    LocalizedBundle::shared().setLanguageOverride(language);
    const auto defaults = JsonSettings::openUserDefaults();
    defaults->setValue(QStringLiteral("appLanguage"), language);
    defaults->sync();
    Theme::shared().setPreference(args.value(2, QStringLiteral("light")));
    Theme::shared().install();

    LoopbackHttpServer server;
    server.on("POST", "/api/reviews/app",
              LoopbackHttpServer::Reply::respond(scene == QLatin1String("error") ? 500 : 201));
    Testing::ReviewPromptRig rig(server.baseUrl());
    rig.windows.show();
    QWidget* window = rig.windows.window();
    auto* view = window->findChild<ReviewPromptView*>();

    const auto ready = [] {
        // A moment for the window manager to frame and map the window.
        QTimer::singleShot(500, [] {
            std::puts("ready");
            std::fflush(stdout);
        });
    };
    if (scene == QLatin1String("form")) {
        ready();
    } else {
        view->setRating(4);
        window->findChild<QLineEdit*>(QStringLiteral("review_prompt.name"))->setText(QStringLiteral("Ann"));
        window->findChild<QPlainTextEdit*>(QStringLiteral("review_prompt.comment"))
            ->setPlainText(QStringLiteral("Simple, quiet and it reminds me at the right moments."));
        view->send();
        auto* poll = new QTimer(&app);
        QObject::connect(poll, &QTimer::timeout, poll, [view, poll, ready] {
            if (view->isSending())
                return;
            poll->stop();
            ready();
        });
        poll->start(20);
    }
    return app.exec();
}
