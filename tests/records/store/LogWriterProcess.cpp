// Adds logs to the store at the path given as the only argument, one after another and for ever, and
// prints each log's id on a line of its own once its add has returned. The tests kill it at random
// moments and then check that every printed log is in the store.
#include "app/records/store/HydrationLogRepository.h"
#include "platform/core/GuardedThen.h"
#include "platform/core/JsonFields.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <functional>

using namespace Nerlo;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    PersistenceController store(QString::fromLocal8Bit(argv[1]));
    HydrationLogRepository repository(store);

    int added = 0;
    std::function<void()> addNext = [&] {
        // Every third drink goes to the day before, so its add also reseals that day's summary.
        auto future = added % 3 == 2 ? repository.addLog(std::nullopt, LogSource::widget, 250,
                                                         SystemClock::shared().now().addDays(-1))
                                     : repository.addLog(std::nullopt, LogSource::quickAdd, 200);
        auto written = guardedThen(future, &app, [&](const HydrationLog& log) {
            const QByteArray line = JsonFields::uuidText(log.id).toLatin1() + '\n';
            std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
            std::fflush(stdout);
            ++added;
            addNext();
        });
        guardedOnFailed(written, &app, [&](const Failure& failure) {
            std::fprintf(stderr, "add failed: %s\n", qUtf8Printable(failure.text()));
            app.exit(1);
        });
    };
    QTimer::singleShot(0, &app, addNext);
    return app.exec();
}
