#pragma once

#include <QStringList>
#include <QUrl>

namespace QuendrelKit {

// Where the kit hands links and settings panes to the desktop. Tests replace it.
class Workspace {
public:
    virtual ~Workspace() = default;
    // Opens the link in the user's default handler; false when nothing took it.
    virtual bool openUrl(const QUrl& url) = 0;
    // Starts a program with exactly these arguments, without a shell, and does not wait for it.
    virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;

    // The desktop's own: the default URL handler and detached processes.
    static Workspace& shared();
};

} // namespace QuendrelKit
