/*
 * Supplies the desktop's Workspace: links go to the default URL handler, programs start detached,
 * and one instance lives in a function-local static for the process's lifetime.
 */
#include "Workspace.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>

namespace QuendrelKit {

namespace {

class SystemWorkspace final : public Workspace {
public:
    bool openUrl(const QUrl& url) override {
        // The desktop's URL handlers live in the GUI application's platform plug-in.
        if (!url.isValid() || url.isEmpty() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return false;
        return QDesktopServices::openUrl(url);
    }

    bool startDetached(const QString& program, const QStringList& arguments) override {
        return QProcess::startDetached(program, arguments);
    }
};

} // namespace

Workspace& Workspace::shared() {
    // Built on first use; the reference stays valid until static objects are destroyed at exit.
    static SystemWorkspace workspace;
    return workspace;
}

} // namespace QuendrelKit
