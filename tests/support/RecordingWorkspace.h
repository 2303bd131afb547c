#pragma once

#include "kit/core/Workspace.h"

#include <QList>
#include <QUrl>

namespace Nerlo::Testing {

// Remembers the links it was asked to open and opens nothing; it starts no program.
class RecordingWorkspace final : public QuendrelKit::Workspace {
public:
    bool openUrl(const QUrl& url) override {
        opened.append(url);
        return true;
    }
    bool startDetached(const QString&, const QStringList&) override { return false; }

    QList<QUrl> opened;
};

} // namespace Nerlo::Testing
