#pragma once

#include "kit/core/Workspace.h"

#include <QList>
#include <QStringList>
#include <QUrl>

namespace Nerlo::Testing {

// Remembers the links and programs it was asked to open and opens nothing. A program counts as started only
// where the test says so.
class RecordingWorkspace final : public QuendrelKit::Workspace {
public:
    explicit RecordingWorkspace(bool startsPrograms = false) : m_startsPrograms(startsPrograms) {}

    bool openUrl(const QUrl& url) override {
        opened.append(url);
        return true;
    }
    bool startDetached(const QString& program, const QStringList& arguments) override {
        started.append(QStringList{program} + arguments);
        return m_startsPrograms;
    }

    QList<QUrl> opened;
    QList<QStringList> started;

private:
    bool m_startsPrograms;
};

} // namespace Nerlo::Testing
