// Start-up time and idle memory of Nerlo against a bare Qt tray program, both started alternately in one
// run under one display (run it through tests/e2e/with-desktop.sh). Nerlo starts with onboarding complete
// over a year of logs, or as many years as asked. Time runs from starting the process to its first
// event-loop turn; memory is read from /proc/<pid>/smaps_rollup once the program has been idle for a while,
// and then quitting is timed, from SIGTERM to the process's end. --quick runs one round, idle 200 ms, beside
// a few starts of the bare program, and fails when Nerlo's start or its end after SIGTERM stalled.
#include "app/records/core/DayKey.h"
#include "app/records/store/HydrationLog.h"
#include "app/records/store/PersistenceController.h"
#include "app/records/store/StoreRows.h"
#include "app/records/store/UserProfile.h"
#include "bench/GlassLog.h"
#include "bench/OnboardedHome.h"
#include "bench/StallCheck.h"
#include "bench/UnderTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>

using namespace Nerlo;

namespace {

struct Sample {
    double startMs = 0;
    double quitMs = 0;
    double rssMB = 0;
    double privateMB = 0;
    double privateDirtyMB = 0;
    // Resident pages of ICU's libraries and data: what formatting with ICU costs shows here.
    double icuMB = 0;
};

// The resident kilobytes of the mappings whose file name contains `library`.
double residentOf(const QByteArray& smaps, const QByteArray& library) {
    double kilobytes = 0;
    bool inside = false;
    for (const QByteArray& line : smaps.split('\n')) {
        // A mapping's line starts with its address range, "7f0c…-7f0c… r-xp …"; its fields follow.
        const qsizetype dash = line.indexOf('-');
        const qsizetype space = line.indexOf(' ');
        const bool mapping = dash > 0 && space > dash && std::all_of(line.begin(), line.begin() + dash, [](char c) {
                                 return std::isxdigit(static_cast<unsigned char>(c));
                             });
        if (mapping)
            inside = line.contains(library);
        else if (inside && line.startsWith("Rss:"))
            kilobytes += line.mid(4).trimmed().split(' ').first().toDouble();
    }
    return kilobytes;
}

// `years` years of about ten drinks a day, ending yesterday, and a profile; with `today`, ten drinks of today
// too, spread over the part of the day (from the day-start hour, 04:00) that has passed.
void seed(const QString& storePath, int years, bool today) {
    PersistenceController store(storePath);
    const QDate lastDay = QDate::currentDate().addDays(-1);
    const QDate firstDay = lastDay.addDays(-(365 * years - 1));
    store
        .performBackground("Bench",
                           [&](StoreContext& context) {
                               const QDateTime created(firstDay.startOfDay(Qt::UTC));
                               CDUserProfile::apply(
                                   context,
                                   UserProfile{.id = QUuid::createUuid(), .createdAt = created, .updatedAt = created});
                               const auto log = [&](const QDateTime& at) {
                                   CDHydrationLog::apply(context, Bench::glassLog(at, DayKey::dayKey(at, 4)));
                               };
                               for (QDate day = firstDay; day <= lastDay; day = day.addDays(1)) {
                                   for (int i = 0; i < 10; ++i)
                                       log(QDateTime(day, QTime(7, 0), Qt::UTC).addSecs(i * 3600));
                               }
                               if (today) {
                                   const QDateTime now = QDateTime::currentDateTime();
                                   QDateTime dayStart(QDate::currentDate(), QTime(4, 0));
                                   if (dayStart > now)
                                       dayStart = dayStart.addDays(-1);
                                   const qint64 step = dayStart.secsTo(now) / 11;
                                   for (int i = 1; i <= 10; ++i)
                                       log(dayStart.addSecs(i * step));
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
    Bench::start(process, program, arguments);
    QByteArray output;
    while (!output.contains("Event loop running")) {
        // A program that keeps writing without ever reaching its loop ends the run too.
        if (clock.elapsed() > 45000 || !process.waitForReadyRead(30000)) {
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
    QFile smapsFile(QStringLiteral("/proc/%1/smaps").arg(process.processId()));
    smapsFile.open(QIODevice::ReadOnly);
    sample.icuMB = residentOf(smapsFile.readAll(), "/libicu") / 1024;
    QElapsedTimer quitting;
    quitting.start();
    ::kill(pid_t(process.processId()), SIGTERM);
    if (!process.waitForFinished(60000))
        process.kill();
    process.waitForFinished();
    sample.quitMs = double(quitting.nsecsElapsed()) / 1e6;
    return sample;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments();
    // The normal case: drinks logged today, whose rows the popover's timeline shows with their times.
    const bool today = arguments.removeAll(QStringLiteral("--today")) > 0;
    const bool quick = arguments.removeAll(QStringLiteral("--quick")) > 0;
    if (arguments.size() < 3) {
        std::fprintf(
            stderr,
            "usage: bench_startup [--today] [--quick] <Nerlo> <bench_bare_tray> [rounds] [idle ms] [years of logs]\n");
        return 2;
    }
    const QString nerlo = arguments.at(1);
    const QString bare = arguments.at(2);
    const int rounds = quick ? 1 : arguments.size() > 3 ? arguments.at(3).toInt() : 10;
    const int idleMs = quick ? 200 : arguments.size() > 4 ? arguments.at(4).toInt() : 3000;
    const int years = arguments.size() > 5 ? std::max(1, arguments.at(5).toInt()) : 1;

    Bench::OnboardedHome home;
    seed(home.storePath(), years, today);
    QProcessEnvironment environment = home.environment();
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("studio.quendrel.*.debug=true"));

    std::vector<double> bareStart, bareRss, barePrivate, bareDirty, bareIcu, bareQuit, nerloStart, nerloRss,
        nerloPrivate, nerloDirty, nerloIcu, nerloQuit;
    const auto runBare = [&] {
        const Sample plain = run(bare, {}, environment, idleMs);
        bareStart.push_back(plain.startMs);
        bareRss.push_back(plain.rssMB);
        barePrivate.push_back(plain.privateMB);
        bareDirty.push_back(plain.privateDirtyMB);
        bareIcu.push_back(plain.icuMB);
        bareQuit.push_back(plain.quitMs);
    };
    for (int round = 0; round < rounds; ++round) {
        runBare();
        const Sample ours = run(nerlo, {QStringLiteral("--ui-test")}, environment, idleMs);
        nerloStart.push_back(ours.startMs);
        nerloRss.push_back(ours.rssMB);
        nerloPrivate.push_back(ours.privateMB);
        nerloDirty.push_back(ours.privateDirtyMB);
        nerloIcu.push_back(ours.icuMB);
        nerloQuit.push_back(ours.quitMs);
    }
    // The quick run's one round stands beside a few bare starts, before it and after.
    while (quick && bareStart.size() < std::size_t(Bench::referenceSamples))
        runBare();
    std::printf("%d rounds over %d year(s) of logs, medians%s\n", rounds, years, today ? ", drinks logged today" : "");
    std::printf("%-16s %10s %10s %12s %18s %10s %10s\n", "program", "start ms", "RSS MB", "private MB",
                "private dirty MB", "ICU MB", "quit ms");
    std::printf("%-16s %10.1f %10.1f %12.1f %18.1f %10.1f %10.1f\n", "bare tray", Bench::median(bareStart),
                Bench::median(bareRss), Bench::median(barePrivate), Bench::median(bareDirty), Bench::median(bareIcu),
                Bench::median(bareQuit));
    std::printf("%-16s %10.1f %10.1f %12.1f %18.1f %10.1f %10.1f\n", "Nerlo", Bench::median(nerloStart),
                Bench::median(nerloRss), Bench::median(nerloPrivate), Bench::median(nerloDirty),
                Bench::median(nerloIcu), Bench::median(nerloQuit));
    std::printf("start ratio %.2f (aim at most 1.3)\n", Bench::median(nerloStart) / Bench::median(bareStart));
    if (!quick)
        return 0;
    // A session manager ends what is left a few seconds after SIGTERM, whatever the bare program takes.
    Bench::StallCheck check;
    check.against("Nerlo's start", nerloStart.front(), "the bare tray's", bareStart);
    check.within("Nerlo's end after SIGTERM", nerloQuit.front(), 5000, "the bare tray's", bareQuit);
    return check.status();
}
