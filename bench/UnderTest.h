#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace Nerlo::Bench {

// What a program started by a benchmark is: Nerlo, under test, which a run may starve; or a bare reference
// beside it, which a run never does.
enum class Role { underTest, bareReference };

// Starts the program; one under test through the words of NERLO_E2E_PREFIX, as the end-to-end runs start
// theirs: given "taskset -c 7", it is starved on one core beside a busy loop while the benchmark and the bare
// references run free on the others. The prefix must exec the program, so that the process started is the
// program's own.
inline void start(QProcess& process, Role role, const QString& program, const QStringList& arguments) {
    QStringList prefix = QProcessEnvironment::systemEnvironment()
                             .value(QStringLiteral("NERLO_E2E_PREFIX"))
                             .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (role == Role::bareReference || prefix.isEmpty()) {
        process.start(program, arguments);
        return;
    }
    const QString command = prefix.takeFirst();
    process.start(command, prefix + QStringList{program} + arguments);
}

} // namespace Nerlo::Bench
