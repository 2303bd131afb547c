#pragma once

#include <QObject>
#include <functional>

namespace QuendrelKit {

// Runs a handler on the main thread each time the application becomes active, for as long as this
// object lives. The handler runs shortly after the change, from the event loop, never inside it.
// Only a GUI application has an active state; under a plain core application nothing is followed.
class AppActiveRefreshObserver : public QObject {
    Q_OBJECT

public:
    explicit AppActiveRefreshObserver(std::function<void()> handler, QObject* parent = nullptr);

private:
    void applicationStateChanged(Qt::ApplicationState state);

    std::function<void()> m_handler;
};

} // namespace QuendrelKit
