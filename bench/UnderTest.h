#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace Nerlo::Bench {

// Starts a program the benchmark measures, Nerlo or a bare reference beside it, through the words of
// NERLO_E2E_PREFIX, as the end-to-end runs start theirs: given "taskset -c 7", both are starved on one core
// beside a busy loop, as the X server is, while the benchmark runs free on the others, and the bare reference
// stays the yardstick of what the starved core allows. The prefix must exec the program, so that the process
// started is the program's own.
inline void start(QProcess& process, const QString& program, const QStringList& arguments) {
    QStringList prefix = QProcessEnvironment::systemEnvironment()
                             .value(QStringLiteral("NERLO_E2E_PREFIX"))
                             .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (prefix.isEmpty()) {
        process.start(program, arguments);
        return;
    }
    const QString command = prefix.takeFirst();
    process.start(command, prefix + QStringList{program} + arguments);
}

} // namespace Nerlo::Bench
