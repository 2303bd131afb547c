// Start-up time and idle memory of Nerlo against a bare Qt tray program, both started alternately in one
// run under one display (run it through tests/e2e/with-desktop.sh). Nerlo starts with onboarding complete
// over a year of logs, or as many years as asked. Time runs from starting the process to its first
// event-loop turn; memory is read from /proc/<pid>/smaps_rollup once the program has been idle for a while.
#include "app/records/core/DayKey.h"
#include "app/records/store/HydrationLog.h"
#include "app/records/store/PersistenceController.h"
#include "app/records/store/StoreRows.h"
#include "app/records/store/UserProfile.h"
#include "bench/OnboardedHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <csignal>
#include <cstdio>

using namespace Nerlo;

namespace {

struct Sample {
    double startMs = 0;
    double rssMB = 0;
    double privateMB = 0;
    double privateDirtyMB = 0;
};

// `years` years of about ten drinks a day, ending yesterday, and a profile.
void seedYears(const QString& storePath, int years) {
    PersistenceController store(storePath);
    const QDate lastDay = QDate::currentDate().addDays(-1);
    const QDate firstDay = lastDay.addDays(-(365 * years - 1));
    store
        .performBackground(
            "Bench",
            [&](StoreContext& context) {
                const QDateTime created(firstDay.startOfDay(Qt::UTC));
                CDUserProfile::apply(
                    context, UserProfile{.id = QUuid::createUuid(), .createdAt = created, .updatedAt = created});
                for (QDate day = firstDay; day <= lastDay; day = day.addDays(1)) {
                    for (int i = 0; i < 10; ++i) {
                        const QDateTime at = QDateTime(day, QTime(7, 0), Qt::UTC).addSecs(i * 3600);
                        CDHydrationLog::apply(context, HydrationLog{.id = QUuid::createUuid(),
                                                                    .timestamp = at,
                                                                    .amountMl = 250,
                                                                    .adjustedMl = 250,
                                                                    .presetSnapshotIcon = QStringLiteral("G"),
                                                                    .presetSnapshotName = QStringLiteral("Glass"),
                                                                    .source = LogSource::quickAdd,
                                                                    .assignedDayKey = DayKey::dayKey(at, 4),
                                                                    .createdAt = at,
                                                                    .deletedAt = std::nullopt,
                                                                    .caffeineMg = 0});
                    }
                }
                context.save();
            })
        .waitForFinished();
}

double kilobytesOf(const QByteArray& rollup, const char* field) {
    for (const QByteArray& line : rollup.split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toDouble();
    }
    return 0;
}

Sample run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment, int idleMs) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setReadChannel(QProcess::StandardError);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    QByteArray output;
    while (!output.contains("Event loop running")) {
        if (!process.waitForReadyRead(30000)) {
            std::fprintf(stderr, "%s never reached its event loop:\n%s\n", qPrintable(program), output.constData());
            std::exit(1);
        }
        output += process.readAllStandardError();
    }
    Sample sample;
    sample.startMs = double(clock.nsecsElapsed()) / 1e6;
    QThread::msleep(idleMs);
    QFile rollupFile(QStringLiteral("/proc/%1/smaps_rollup").arg(process.processId()));
    rollupFile.open(QIODevice::ReadOnly);
    const QByteArray rollup = rollupFile.readAll();
    sample.rssMB = kilobytesOf(rollup, "Rss:") / 1024;
    // Private_Clean is mostly library code that no other process happens to map at the moment; what the
    // program itself allocated is Private_Dirty.
    sample.privateDirtyMB = kilobytesOf(rollup, "Private_Dirty:") / 1024;
    sample.privateMB = kilobytesOf(rollup, "Private_Clean:") / 1024 + sample.privateDirtyMB;
    ::kill(pid_t(process.processId()), SIGTERM);
    if (!process.waitForFinished(10000))
        process.kill();
    process.waitForFinished();
    return sample;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: bench_startup <Nerlo> <bench_bare_tray> [rounds] [idle ms] [years of logs]\n");
        return 2;
    }
    const QString nerlo = arguments.at(1);
    const QString bare = arguments.at(2);
    const int rounds = arguments.size() > 3 ? arguments.at(3).toInt() : 10;
    const int idleMs = arguments.size() > 4 ? arguments.at(4).toInt() : 3000;
    const int years = arguments.size() > 5 ? std::max(1, arguments.at(5).toInt()) : 1;

    Bench::OnboardedHome home;
    seedYears(home.storePath(), years);
    QProcessEnvironment environment = home.environment();
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("studio.quendrel.*.debug=true"));

    std::vector<double> bareStart, bareRss, barePrivate, bareDirty, nerloStart, nerloRss, nerloPrivate, nerloDirty;
    for (int round = 0; round < rounds; ++round) {
        const Sample plain = run(bare, {}, environment, idleMs);
        bareStart.push_back(plain.startMs);
        bareRss.push_back(plain.rssMB);
        barePrivate.push_back(plain.privateMB);
        bareDirty.push_back(plain.privateDirtyMB);
        const Sample ours = run(nerlo, {QStringLiteral("--ui-test")}, environment, idleMs);
        nerloStart.push_back(ours.startMs);
        nerloRss.push_back(ours.rssMB);
        nerloPrivate.push_back(ours.privateMB);
        nerloDirty.push_back(ours.privateDirtyMB);
    }
    std::printf("%d rounds over %d year(s) of logs, medians\n", rounds, years);
    std::printf("%-16s %10s %10s %12s %18s\n", "program", "start ms", "RSS MB", "private MB", "private dirty MB");
    std::printf("%-16s %10.1f %10.1f %12.1f %18.1f\n", "bare tray", Bench::median(bareStart), Bench::median(bareRss),
                Bench::median(barePrivate), Bench::median(bareDirty));
    std::printf("%-16s %10.1f %10.1f %12.1f %18.1f\n", "Nerlo", Bench::median(nerloStart), Bench::median(nerloRss),
                Bench::median(nerloPrivate), Bench::median(nerloDirty));
    std::printf("start ratio %.2f (aim at most 3)\n", Bench::median(nerloStart) / Bench::median(bareStart));
    return 0;
}
