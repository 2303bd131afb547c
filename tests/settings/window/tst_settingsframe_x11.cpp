// The settings window's frame across runs, on a private X server with a window manager: each run of the
// window is a process of its own (this program started with "--show <x> <y> <width> <height>" or
// "--report"), sharing the test's user defaults.
#include "FileReplacements.h"
#include "SettingsFixture.h"
#include "SettingsTesting.h"
#include "TestMain.h"
#include "app/interface/widgets/EscClosableWindow.h"
#include "app/settings/window/SettingsCoordinator.h"
#include "app/settings/window/SettingsWindow.h"
#include "kit/desktop/WindowPlacement.h"
#include "platform/core/JsonSettings.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cstdio>

using namespace Nerlo;

namespace {

// One run of the window: shows it, moves and resizes it when asked, waits until the window is there, prints
// the frame it ends with and quits with the window open, as a logout would end Nerlo.
int runWindow(QApplication& app, const QStringList& args) {
    Testing::SettingsFixture f;
    SettingsCoordinator coordinator(f.dependencies());
    SettingsWindow window(coordinator, nullptr, nullptr, [](SettingsTab, SettingsCoordinator&) { return new QWidget; });
    window.show(std::nullopt);
    QWidget* frame = window.window();
    const bool move = args.value(1) == QLatin1String("--show");
    const QRect wanted(args.value(2).toInt(), args.value(3).toInt(), args.value(4).toInt(), args.value(5).toInt());
    // Polls for the states that matter rather than waiting set times: the window mapped, then (when asked)
    // where it was moved, or otherwise on a screen, where the kit leaves a frame it has placed.
    int waited = 0;
    bool moved = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        waited += 50;
        const bool exposed = frame->windowHandle() && frame->windowHandle()->isExposed();
        if (!exposed && waited < Testing::patience)
            return;
        if (move && !moved) {
            frame->setGeometry(wanted);
            moved = true;
            return;
        }
        // The kit keeps the geometry inside the window manager's frame, which x() and y() include.
        const QRect at = frame->geometry();
        const bool settled = move ? at == wanted : frame->screen()->availableGeometry().contains(at.center());
        if (settled || waited > Testing::patience) {
            std::printf("%d %d %d %d\n", at.x(), at.y(), at.width(), at.height());
            std::fflush(stdout);
            app.quit();
        }
    });
    poll.start(50);
    return app.exec();
}

QRect runChild(const QStringList& arguments) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(Testing::patience))
        return {};
    const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
    if (parts.size() != 4)
        return {};
    return {parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt()};
}

} // namespace

class TestSettingsFrame : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void movedAndResizedFrameReturnsInTheNextRun() {
        const QRect first = runChild({QStringLiteral("--report")});
        // No frame kept yet: the default size, centred.
        QCOMPARE(first.size(), QSize(900, 600));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(std::abs(first.center().x() - screen.center().x()) <= 40, qPrintable(QString::number(first.x())));

        const QRect wanted(150, 120, 800, 560);
        const QRect moved =
            runChild({QStringLiteral("--show"), QString::number(wanted.x()), QString::number(wanted.y()),
                      QString::number(wanted.width()), QString::number(wanted.height())});
        QCOMPARE(moved.size(), wanted.size());

        const QRect again = runChild({QStringLiteral("--report")});
        QCOMPARE(again, moved);
    }

    void frameOnAScreenThatIsGoneIsCentred() {
        const QString key =
            QuendrelKit::WindowPlacement::frameKey(QString::fromLatin1(SettingsWindow::frameAutosaveName));
        JsonSettings::openUserDefaults()->setValue(key, QStringLiteral("5000 4000 800 560"));
        const QRect shown = runChild({QStringLiteral("--report")});
        QCOMPARE(shown.size(), QSize(800, 560));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(screen.contains(shown.center()));
        QVERIFY2(std::abs(shown.center().x() - screen.center().x()) <= 40, qPrintable(QString::number(shown.x())));
        QVERIFY2(std::abs(shown.center().y() - screen.center().y()) <= 40, qPrintable(QString::number(shown.y())));
    }

    // The window manager moves the window into its frame as it maps it; each write of the user defaults is a
    // durable one, which a busy disk holds for long. So placing the window writes nothing, closing it writes
    // its frame once, and closing it where it opened again writes nothing more.
    void openingWritesNothingAndClosingWritesTheFrameOnce() {
        const QString key =
            QuendrelKit::WindowPlacement::frameKey(QString::fromLatin1(SettingsWindow::frameAutosaveName));
        const QString path = JsonSettings::openUserDefaults()->fileName();
        QDir().mkpath(QFileInfo(path).absolutePath());
        {
            const std::unique_ptr<QSettings> defaults = JsonSettings::openUserDefaults();
            defaults->remove(key);
            defaults->sync();
        }
        Testing::SettingsFixture f;
        SettingsCoordinator coordinator(f.dependencies());
        SettingsWindow window(coordinator, nullptr, nullptr,
                              [](SettingsTab, SettingsCoordinator&) { return new QWidget; });
        Testing::FileReplacements writes(path);
        QRect shown;
        for (int opening = 0; opening < 2; ++opening) {
            window.show(std::nullopt);
            QWidget* frame = window.window();
            // Mapped, and inside the frame the window manager gave it.
            QTRY_VERIFY(frame->windowHandle() && frame->windowHandle()->isExposed());
            QTRY_VERIFY(frame->frameGeometry() != frame->geometry());
            QCOMPARE(writes.count(), opening);
            if (opening == 1)
                QCOMPARE(frame->geometry(), shown);

            shown = frame->geometry();
            frame->close();
            QCOMPARE(writes.count(), 1);
            QCOMPARE(
                Testing::rereadFromDisk(path)->value(key).toString(),
                QStringLiteral("%1 %2 %3 %4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height()));
        }
    }
};

int main(int argc, char** argv) {
    // A run of the window keeps the test's folders, so both runs share one set of user defaults.
    const bool child = argc > 1 && (qstrcmp(argv[1], "--show") == 0 || qstrcmp(argv[1], "--report") == 0);
    if (!child)
        Testing::isolateUserFolders();
    QApplication app(argc, argv);
    if (child)
        return runWindow(app, app.arguments());
    TestSettingsFrame test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingsframe_x11.moc"
