// Times the formatting the menu-bar text, the timeline rows and the statistics charts call on every redraw:
// each call must reuse the cached formatter, so a call costs microseconds, not a formatter's construction.
//
// Usage: bench_formatting [--quick]   (--quick: a few calls each, to show it still works, not to measure)

#include "app/interface/formatting/FormatterCache.h"
#include "app/interface/formatting/Formatting.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace Nerlo;

namespace {

template <typename F> void time(const char* name, int rounds, F call) {
    QElapsedTimer timer;
    timer.start();
    qsizetype sink = 0;
    for (int i = 0; i < rounds; ++i)
        sink += call(i).size();
    const double perCall = double(timer.nsecsElapsed()) / rounds / 1000.0;
    std::printf("%-28s %8.2f us a call (%lld chars)\n", name, perCall, static_cast<long long>(sink));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QDateTime start(QDate(2027, 3, 26), QTime(7, 5), Qt::UTC);
    const bool quick = app.arguments().contains(QStringLiteral("--quick"));
    const int rounds = quick ? 200 : 20000;
    time("formatCompactVolume ml", rounds, [](int i) { return formatCompactVolume(i % 3000, UnitSystem::ml); });
    time("formatVolume oz", rounds, [](int i) { return formatVolume(i % 3000, UnitSystem::oz); });
    time("formatPercent", rounds, [](int i) { return formatPercent(i / 1000.0); });
    time("formatDayTitle", rounds,
         [](int i) { return formatDayTitle(QDate(2027, 1, 1).addDays(i % 365).toString(Qt::ISODate)); });
    time("formatTimelineTime", rounds, [&](int i) { return formatTimelineTime(start.addSecs(i * 60)); });
    time("reloadLocale + first call", quick ? 5 : 200, [&](int i) {
        FormatterCache::shared().reloadLocale();
        return formatMonthTitle(start.addDays(i));
    });
    return 0;
}
