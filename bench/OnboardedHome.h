#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

namespace Nerlo::Bench {

// A temporary home for the programs a benchmark starts, with onboarding complete: Nerlo installs its
// interface at once. The store is left to the benchmark to fill.
class OnboardedHome {
public:
    OnboardedHome()
        : m_runtimeFolder(runtimeBase() + QStringLiteral("/nerlo-bench-XXXXXX")),
          m_data(m_home.path() + QStringLiteral("/data")), m_config(m_home.path() + QStringLiteral("/config")),
          m_runtime(m_runtimeFolder.path()) {
        QDir().mkpath(m_data + QStringLiteral("/Nerlo"));
        // A runtime folder of its own: another Nerlo of the same user must not take the programs' place.
        QFile::setPermissions(m_runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir().mkpath(m_config + QStringLiteral("/studio.quendrel"));
        QFile defaults(m_config + QStringLiteral("/studio.quendrel/Nerlo.json"));
        defaults.open(QIODevice::WriteOnly);
        defaults.write("{\"settings.hasCompletedOnboarding\": true}\n");
    }

    QString storePath() const { return m_data + QStringLiteral("/Nerlo/Nerlo.sqlite"); }

    // The system's environment with HOME and the XDG data, configuration and runtime folders here.
    QProcessEnvironment environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_data);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
        return environment;
    }

private:
    // A desktop session's runtime folder is a tmpfs (/run/user/<uid>), where the single-instance lock's sync
    // costs nothing; on the disk it would add milliseconds to every start that no user pays.
    static QString runtimeBase() {
        const QString shm = QStringLiteral("/dev/shm");
        return QFileInfo(shm).isWritable() ? shm : QDir::tempPath();
    }

    QTemporaryDir m_home;
    QTemporaryDir m_runtimeFolder;
    QString m_data;
    QString m_config;
    QString m_runtime;
};

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace Nerlo::Bench
