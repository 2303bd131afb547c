#pragma once

#include "PopoverFocusDismissal.h"

#include <QByteArray>
#include <deque>
#include <memory>

class QSocketNotifier;

namespace QuendrelKit {

// Mouse button presses and releases anywhere on the X display, as XInput2 raw events on the root window,
// through a connection of our own. Raw events reach every client that selects them, whatever window the
// press goes to and whoever holds a grab; the wheel's buttons are not presses.
class X11RawButtonWatch final : public PointerPressWatch {
    Q_OBJECT

public:
    // Null when no X server answers or it has no XInput 2.2.
    static std::unique_ptr<X11RawButtonWatch> connect(const QByteArray& displayName = {});
    ~X11RawButtonWatch() override;

    void setWatching(bool watching) override;
    bool isWatching() const override { return m_watching; }
    void readPending() override { readEvents(); }

private:
    struct Connection;
    explicit X11RawButtonWatch(std::unique_ptr<Connection> connection);
    void readEvents();

    std::unique_ptr<Connection> m_connection;
    QSocketNotifier* m_notifier = nullptr;
    bool m_watching = false;
    // Read and not yet told, in order: true for a press, false for a release.
    std::deque<bool> m_unreported;
    bool m_reporting = false;
};

} // namespace QuendrelKit
