#include "AppActiveRefreshObserver.h"

#include <QGuiApplication>

namespace QuendrelKit {

AppActiveRefreshObserver::AppActiveRefreshObserver(std::function<void()> handler, QObject* parent)
    : QObject(parent), m_handler(std::move(handler)) {
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this,
                &AppActiveRefreshObserver::applicationStateChanged);
}

void AppActiveRefreshObserver::applicationStateChanged(Qt::ApplicationState state) {
    if (state != Qt::ApplicationActive)
        return;
    // Queued on this object: dropped when the observer is gone before the event loop gets to it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_handler)
                m_handler();
        },
        Qt::QueuedConnection);
}

} // namespace QuendrelKit

#include "moc_AppActiveRefreshObserver.cpp"
