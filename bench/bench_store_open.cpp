// Times opening the store at start over ten years of drinks (about 44,000 logs, a summary a day), and the
// part of it the page check takes: the check reads every page of the file once, so it grows with the store.
// Each is timed with the file in the page cache (a start soon after the last) and with the file's pages
// dropped from it first (the first start after boot reads the file from the disk).
//
// Usage: bench_store_open [--quick] [folder]   (the store goes to a temporary folder inside `folder`, default
// the system's temporary folder, which should be on a disk rather than in memory; --quick opens a month of
// drinks once, to show the benchmark still works, not to measure)
#include "app/records/core/DayKey.h"
#include "app/records/store/PersistenceController.h"
#include "app/records/store/StoreRows.h"
#include "bench/GlassLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

using namespace Nerlo;

namespace {

// `days` days of twelve drinks each and their summaries, ending yesterday, and a profile.
void seed(const QString& path, int days) {
    PersistenceController store(path);
    const QDate lastDay = QDate::currentDate().addDays(-1);
    const QDate firstDay = lastDay.addDays(-(days - 1));
    store
        .performBackground(
            "Bench",
            [&](StoreContext& context) {
                const QDateTime created(firstDay.startOfDay(Qt::UTC));
                CDUserProfile::apply(
                    context, UserProfile{.id = QUuid::createUuid(), .createdAt = created, .updatedAt = created});
                for (QDate day = firstDay; day <= lastDay; day = day.addDays(1)) {
                    const QString key = day.toString(Qt::ISODate);
                    for (int i = 0; i < 12; ++i) {
                        const QDateTime at = QDateTime(day, QTime(7, 0), Qt::UTC).addSecs(i * 3600);
                        CDHydrationLog::apply(context, Bench::glassLog(at, key));
                    }
                    CDDailySummary::apply(context, DailySummary{QUuid::createUuid(), key, 3000, 2300, true, created});
                }
                context.save();
            })
        .waitForFinished();
}

// Drops the file's pages from the page cache, as if it had not been read since boot. Only clean pages go,
// and the store is closed and checkpointed by then.
void dropFromCache(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

double msSince(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

// The whole opening as the application does it at start.
double timeOpen(const QString& path) {
    QElapsedTimer timer;
    timer.start();
    { PersistenceController store(path); }
    return msSince(timer);
}

// The page check alone, on a connection of its own.
double timeQuickCheck(const QString& path) {
    sqlite3* database = nullptr;
    QElapsedTimer timer;
    timer.start();
    sqlite3_open_v2(QFile::encodeName(path).constData(), &database, SQLITE_OPEN_READONLY, nullptr);
    const int code = sqlite3_exec(database, "PRAGMA quick_check", nullptr, nullptr, nullptr);
    const double ms = msSince(timer);
    if (code != SQLITE_OK) {
        std::fprintf(stderr, "quick_check: %s\n", sqlite3_errmsg(database));
        std::exit(1);
    }
    sqlite3_close(database);
    return ms;
}

struct Figures {
    double median = 0;
    double max = 0;
};

template <typename Timed> Figures measure(int rounds, bool cold, const QString& path, Timed timed) {
    std::vector<double> samples;
    for (int round = 0; round < rounds; ++round) {
        if (cold)
            dropFromCache(path);
        samples.push_back(timed(path));
    }
    std::sort(samples.begin(), samples.end());
    return {samples[samples.size() / 2], samples.back()};
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    const bool quick = arguments.removeAll(QStringLiteral("--quick")) > 0;
    QTemporaryDir folder((arguments.isEmpty() ? QDir::tempPath() : arguments.first()) +
                         QStringLiteral("/bench-store-open-XXXXXX"));
    const QString path = folder.filePath(QStringLiteral("Nerlo.sqlite"));
    const int days = quick ? 30 : 3652;
    const int rounds = quick ? 1 : 20;
    seed(path, days);
    std::printf("%d days, %d logs, %.1f MB\n", days, days * 12, double(QFileInfo(path).size()) / 1e6);

    const Figures warmOpen = measure(rounds, false, path, timeOpen);
    const Figures warmCheck = measure(rounds, false, path, timeQuickCheck);
    const Figures coldOpen = measure(rounds, true, path, timeOpen);
    const Figures coldCheck = measure(rounds, true, path, timeQuickCheck);
    std::printf("%-34s %10s %10s\n", "ms", "median", "max");
    std::printf("%-34s %10.2f %10.2f\n", "opening, file in the page cache", warmOpen.median, warmOpen.max);
    std::printf("%-34s %10.2f %10.2f\n", "  of which the page check", warmCheck.median, warmCheck.max);
    std::printf("%-34s %10.2f %10.2f\n", "opening, file read from the disk", coldOpen.median, coldOpen.max);
    std::printf("%-34s %10.2f %10.2f\n", "  of which the page check", coldCheck.median, coldCheck.max);
    return 0;
}
