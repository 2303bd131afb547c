/*
 * Runs the widget over the real shared container folder, through WidgetSharedFiles, a runner and a
 * WidgetWindow. The tests write the snapshot or the pending-logs entry first and then build a
 * RunningWidget, which reads them at construction. Bad snapshots must show a message, log little,
 * and leave the file and the parked folder untouched. Chip clicks must park one UUID-named file
 * per drink, and the total must rise at once. cleanup restores the folder after each test
 * function.
 */
#include "FakeDeadline.h"
#include "FakeTime.h"
#include "GuiTestMain.h"
#include "LogCapture.h"
#include "app/services/shared/SharedContainer.h"
#include "platform/core/AtomicFile.h"
#include "tests/widget/UrlCatcher.h"
#include "tests/widget/WidgetFixtures.h"
#include "widget/ui/WidgetSettings.h"
#include "widget/ui/WidgetSharedFiles.h"
#include "widget/ui/WidgetWindow.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <sys/stat.h>

using namespace Nerlo;
using namespace Nerlo::Testing;

namespace {

QString snapshotPath() {
    // Both paths hang off the shared container; sharedContainerPath() is dereferenced without a
    // check, so the container must be known when the tests run.
    return *sharedContainerPath() + QStringLiteral("/widget-snapshot.json");
}
QString pendingPath() {
    return *sharedContainerPath() + QStringLiteral("/pending-logs");
}

QStringList parkedFiles() {
    // Hidden and System are included so that dot files and special entries also count as parked.
    return QDir(pendingPath()).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// A snapshot of the real present: written a minute ago, its day ending in ten hours.
WidgetSnapshot currentSnapshot(int pins) {
    WidgetSnapshot snapshot = daySnapshot(1000, 2000);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    snapshot.updatedAt = now.addSecs(-60).toUTC();
    // Drops the milliseconds, so updatedAt and the validUntil taken from it hold whole seconds.
    snapshot.updatedAt.setTime(QTime(snapshot.updatedAt.time().hour(), snapshot.updatedAt.time().minute(),
                                     snapshot.updatedAt.time().second()));
    snapshot.validUntil = snapshot.updatedAt.addSecs(10 * 3600);
    snapshot.totalDisplay = QStringLiteral("1000 ml");
    snapshot.goalDisplay = QStringLiteral("2000 ml");
    QList<WidgetPreset> presets;
    for (int i = 0; i < pins; ++i)
        presets.append(pinnedDrink(QStringLiteral("Drink %1").arg(i), 250.0 * (i + 1)));
    snapshot.pinnedPresets = presets;
    return snapshot;
}

void writeSnapshot(const WidgetSnapshot& snapshot) {
    AtomicFile::write(snapshotPath(), snapshot.encode());
}

// The running widget's pieces over the real shared folder, with time standing still only for the timeline.
struct RunningWidget {
    // Only the timeline's clock is frozen. The FakeDeadline is handed to the runner and not kept,
    // so no test here fires it. settingsFolder is declared before settings because settings is
    // built from its path.
    WidgetSharedFiles files;
    TestClock clock{QDateTime::currentDateTimeUtc()};
    FakeMonotonicClock monotonic;
    FakeTimerFactory timers{monotonic, &clock};
    WidgetTimelineRunner runner{files, clock, std::make_unique<FakeDeadline>(), timers};
    QTemporaryDir settingsFolder;
    WidgetSettings settings{settingsFolder.filePath(QStringLiteral("widget.json"))};
    std::unique_ptr<WidgetWindow> window;

    // Reloads before building the window, and sets the family before it too, so the window opens
    // at medium size with a read entry.
    RunningWidget() {
        runner.reloadNow();
        settings.setFamily(WidgetFamily::medium);
        window = std::make_unique<WidgetWindow>(runner, settings);
    }
    double total() const { return runner.currentEntry().state.reading->totalMl; }
};

} // namespace

class TestWidgetFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Owner permissions come back first so removeRecursively can enter the folder. QFile::remove
    // then deletes pending-logs when a test left it as a plain file.
    void cleanup() {
        QFile::remove(snapshotPath());
        QFile(pendingPath()).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(pendingPath()).removeRecursively();
        QFile::remove(pendingPath());
        QFile::remove(*sharedContainerPath() + QStringLiteral("/elsewhere.json"));
    }

    void aBadSnapshotShowsWaitingAndIsLeftAlone_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("state");
        // Each broken form must end in waitingForApp: a missing, empty, cut or wrongly typed file,
        // one past maxFileSize, a symlink to a good file, and a named pipe.
        for (const char* kind : {"missing", "empty", "truncated", "mistyped", "oversized", "link", "fifo"})
            QTest::newRow(kind) << QString::fromLatin1(kind) << int(NerloWidgetState::Kind::waitingForApp);
        QTest::newRow("day over") << "day over" << int(NerloWidgetState::Kind::dayEnded);
        QTest::newRow("good") << "good" << int(NerloWidgetState::Kind::ready);
    }
    void aBadSnapshotShowsWaitingAndIsLeftAlone() {
        QFETCH(QString, kind);
        QFETCH(int, state);
        const WidgetSnapshot good = currentSnapshot(1);
        const QByteArray encoded = good.encode();
        const QString path = snapshotPath();
        if (kind == u"empty") {
            AtomicFile::write(path, QByteArray());
        } else if (kind == u"truncated") {
            // Drops the last 9 bytes, so the JSON no longer closes.
            AtomicFile::write(path, encoded.chopped(9));
        } else if (kind == u"mistyped") {
            QJsonObject object = good.toJson();
            object.insert(QStringLiteral("todayTotalMl"), QStringLiteral("1000"));
            AtomicFile::write(path, QJsonDocument(object).toJson());
        } else if (kind == u"oversized") {
            QJsonObject object = good.toJson();
            // The padding alone is maxFileSize characters, so the file ends up larger than the
            // limit while staying valid JSON.
            object.insert(QStringLiteral("padding"), QString(WidgetSnapshot::maxFileSize, QLatin1Char('x')));
            AtomicFile::write(path, QJsonDocument(object).toJson());
        } else if (kind == u"link") {
            const QString elsewhere = *sharedContainerPath() + QStringLiteral("/elsewhere.json");
            AtomicFile::write(elsewhere, encoded);
            QVERIFY(QFile::link(elsewhere, path));
        } else if (kind == u"fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == u"day over") {
            WidgetSnapshot over = good;
            // The day ended one second ago, to whole seconds, and was last written an hour before
            // that.
            over.validUntil = QDateTime::currentDateTimeUtc().addSecs(-1);
            over.validUntil.setTime(
                QTime(over.validUntil.time().hour(), over.validUntil.time().minute(), over.validUntil.time().second()));
            over.updatedAt = over.validUntil.addSecs(-3600);
            writeSnapshot(over);
        } else if (kind == u"good") {
            writeSnapshot(good);
        }
        // lstat looks at the link itself and not at its target. The inode, size and nanosecond
        // mtime recorded here prove afterwards that nothing replaced, wrote or touched the file.
        struct stat before {};
        const bool existed = ::lstat(QFile::encodeName(path).constData(), &before) == 0;

        LogCapture log;
        // Each size reads the files anew with its own RunningWidget. The message view must show
        // exactly when the state is not ready.
        for (const WidgetFamily family : {WidgetFamily::small, WidgetFamily::medium}) {
            RunningWidget widget;
            widget.window->setFamily(family);
            QCOMPARE(int(widget.runner.currentEntry().state.kind), state);
            QCOMPARE(widget.window->view()->messageView()->isVisibleTo(widget.window->view()),
                     state != int(NerloWidgetState::Kind::ready));
        }
        // Two reads (one per size): at most one line each, and nothing written or removed.
        QStringList reported = log.matching(QStringLiteral("studio.quendrel.Nerlo.widget: "));
        // The "Showing the" lines are left out, so only the lines about reading count against the
        // limit of two.
        reported.removeIf([](const QString& line) { return line.contains(QStringLiteral("Showing the")); });
        QVERIFY2(reported.size() <= 2, qPrintable(reported.join('\n')));
        struct stat after {};
        QCOMPARE(::lstat(QFile::encodeName(path).constData(), &after) == 0, existed);
        if (existed) {
            QCOMPARE(after.st_ino, before.st_ino);
            QCOMPARE(after.st_size, before.st_size);
            QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        }
        QVERIFY(parkedFiles().isEmpty());
    }

    // The second chip holds 500 ml, so 1000 becomes 1500, and the spoken summary uses grouped
    // digits. The parked file is named by an upper-case UUID plus .json. A chip click must not
    // also open the app.
    void aChipClickParksOneFileAndTheTotalRisesAtOnce() {
        UrlCatcher catcher;
        const WidgetSnapshot snapshot = currentSnapshot(2);
        writeSnapshot(snapshot);
        RunningWidget widget;
        widget.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget.window.get()));
        QCOMPARE(widget.total(), 1000.0);

        LogCapture log;
        QTest::mouseClick(widget.window->view()->chips().at(1), Qt::LeftButton);
        const QStringList files = parkedFiles();
        QCOMPARE(files.size(), 1);
        QVERIFY2(
            QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\.json$"))
                .match(files.first())
                .hasMatch(),
            qPrintable(files.first()));
        QCOMPARE(widget.total(), 1500.0);
        QVERIFY(
            widget.window->view()->todayPanel()->accessibleName().startsWith(QStringLiteral("1,500 ml of 2,000 ml")));
        QCOMPARE(log.matching(QStringLiteral("Quick add parked")).size(), 1);
        QVERIFY(catcher.opened.isEmpty());

        // A second click is a second drink.
        QTest::mouseClick(widget.window->view()->chips().at(1), Qt::LeftButton);
        QCOMPARE(parkedFiles().size(), 2);
        QCOMPARE(widget.total(), 2000.0);
    }

    // An id that matches no pin parks nothing, logs once and does not reload.
    void aDrinkNoLongerPinnedParksNothing() {
        writeSnapshot(currentSnapshot(1));
        RunningWidget widget;
        LogCapture log;
        const int reloads = widget.runner.reloadCount();
        widget.runner.quickAdd(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
        QVERIFY(parkedFiles().isEmpty());
        QCOMPARE(log.matching(QStringLiteral("Quick add ignored: ")).size(), 1);
        QCOMPARE(widget.runner.reloadCount(), reloads);
    }

    // With a plain file at pending-logs, parking fails for any user running the test. The runner
    // still reloads once, the total stays at 1000 and the file is left where it is.
    void aFolderThatCannotBeWrittenKeepsTheTotal() {
        const WidgetSnapshot snapshot = currentSnapshot(1);
        writeSnapshot(snapshot);
        // A file where the folder should be: the drink cannot be parked, whoever runs the test.
        AtomicFile::write(pendingPath(), QByteArray("not a folder"));
        RunningWidget widget;
        LogCapture log;
        const int reloads = widget.runner.reloadCount();
        widget.runner.quickAdd(snapshot.pinnedPresets->first().id.toString(QUuid::WithoutBraces).toUpper());
        QCOMPARE(log.matching(QStringLiteral("Quick add could not park a drink: ")).size(), 1);
        QCOMPARE(widget.runner.reloadCount(), reloads + 1);
        QCOMPARE(widget.total(), 1000.0);
        QVERIFY(QFileInfo(pendingPath()).isFile());
    }
};

NERLO_TEST_GUI_MAIN(TestWidgetFiles)
#include "tst_widgetfiles.moc"
