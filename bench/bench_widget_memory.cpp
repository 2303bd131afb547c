// The desktop widget's memory: resident and private memory after start and after a hundred reloads,
// beside a bare frameless Qt window measured in the same run. Run it on a display and a session bus,
// e.g. `xvfb-run -a dbus-run-session build/bench/bench_widget_memory`. Aim: at most 5 MB more resident than the
// bare window after the reloads.
// --quick: a short settling and five reloads, to show it still works; it measures nothing and checks no aim.
#include "app/services/shared/SharedContainer.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/WidgetTimelines.h"
#include "widget/core/WidgetTimeline.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

namespace {

struct Memory {
    double rssMb = 0;
    double privateMb = 0;
};

// VmRSS from status and the private pages from smaps_rollup, in MB.
Memory measure(qint64 pid) {
    Memory memory;
    const auto kb = [](const QByteArray& line) { return line.simplified().split(' ').value(1).toDouble() / 1024; };
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                memory.rssMb = kb(line);
    }
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (rollup.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : rollup.readAll().split('\n'))
            if (line.startsWith("Private_Clean:") || line.startsWith("Private_Dirty:"))
                memory.privateMb += kb(line);
    }
    return memory;
}

// Resident kilobytes per mapped file (anonymous memory and the heap under their bracketed names).
QMap<QByteArray, double> residentByMapping(qint64 pid) {
    QMap<QByteArray, double> resident;
    QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
    if (!smaps.open(QIODevice::ReadOnly))
        return resident;
    QByteArray current;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // A mapping's line starts with its address range, "7f0c…-7f0c…"; its fields ("Rss:") follow.
        if (fields.size() >= 5 && fields.first().contains('-') && !fields.first().endsWith(':'))
            current = fields.size() >= 6 ? fields.at(5) : QByteArrayLiteral("[anonymous]");
        else if (fields.first() == "Rss:")
            resident[current] += fields.value(1).toDouble();
    }
    return resident;
}

void settle(int ms) {
    QCoreApplication::processEvents();
    QThread::msleep(ms);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool quick = app.arguments().contains(QStringLiteral("--quick"));
    const int settleMs = quick ? 300 : 3000;
    const int reloads = quick ? 5 : 100;
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());

    // The sample's figures as the user's snapshot: a week, a streak and three pinned drinks.
    const auto container = Nerlo::sharedContainerPath();
    if (!container) {
        std::fprintf(stderr, "no shared folder\n");
        return 1;
    }
    Nerlo::AtomicFile::write(*container + QStringLiteral("/widget-snapshot.json"), Nerlo::previewSnapshot().encode());

    QProcess bare;
    bare.start(QStringLiteral(NERLO_BARE_WINDOW), {});
    QProcess widget;
    widget.start(QStringLiteral(NERLO_WIDGET), {});
    if (!bare.waitForStarted() || !widget.waitForStarted()) {
        std::fprintf(stderr, "could not start the programs\n");
        return 1;
    }
    settle(settleMs);
    const Memory bareStart = measure(bare.processId());
    const Memory widgetStart = measure(widget.processId());

    Nerlo::SessionBusWidgetTimelines timelines;
    for (int i = 0; i < reloads; ++i) {
        timelines.reloadTimelines(QStringLiteral("NerloWidget"));
        // Longer than the widget's coalescing, so every request is a reload of its own.
        settle(150);
    }
    settle(settleMs / 3);
    const Memory bareAfter = measure(bare.processId());
    const Memory widgetAfter = measure(widget.processId());
    const QMap<QByteArray, double> bareMappings = residentByMapping(bare.processId());
    const QMap<QByteArray, double> widgetMappings = residentByMapping(widget.processId());

    std::printf(
        "| program | RSS after start | private after start | RSS after %d reloads | private after %d reloads |\n",
        reloads, reloads);
    std::printf("|---|---|---|---|---|\n");
    std::printf("| bare frameless Qt window | %.1f MB | %.1f MB | %.1f MB | %.1f MB |\n", bareStart.rssMb,
                bareStart.privateMb, bareAfter.rssMb, bareAfter.privateMb);
    std::printf("| NerloWidget | %.1f MB | %.1f MB | %.1f MB | %.1f MB |\n", widgetStart.rssMb, widgetStart.privateMb,
                widgetAfter.rssMb, widgetAfter.privateMb);
    // Where the difference lies: each mapping the widget holds at least 100 kB more of than the bare window.
    std::printf("\nRSS above the bare window's, per mapping, after the reloads:\n");
    for (auto it = widgetMappings.begin(); it != widgetMappings.end(); ++it) {
        const double more = it.value() - bareMappings.value(it.key());
        if (more >= 100)
            std::printf("%8.0f kB  %s\n", more, it.key().constData());
    }
    widget.kill();
    bare.kill();
    widget.waitForFinished();
    bare.waitForFinished();
    if (widgetAfter.rssMb <= 0) {
        std::fprintf(stderr, "the widget did not run\n");
        return 1;
    }
    // What the widget adds to what any Qt window costs, rather than a total that moves with Qt's own size.
    const double above = widgetAfter.rssMb - bareAfter.rssMb;
    std::printf("\nRSS above the bare window: %.1f MB (aim at most 5 MB)\n", above);
    return quick || above <= 5 ? 0 : 2;
}
