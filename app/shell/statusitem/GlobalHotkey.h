#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace Nerlo {

class X11HotKeys;

// A key combination that works while any program is in front.
struct HotkeyCombination {
    quint32 keysym = 0;
    quint16 modifiers = 0; // X11HotKeys::Modifier
    // For the log: "Ctrl+Alt+W".
    QString name;
};

// Nerlo's two system-wide keys, registered once the interface is installed: Ctrl+Alt+W shows or hides the
// popover, Ctrl+Alt+L logs the first pinned drink. Each press runs its handler later on the main thread.
// Everything registered is released with the object.
class GlobalHotkey : public QObject {
    Q_OBJECT

public:
    enum Number : quint32 { togglePopover = 1, logFirstPinned = 2 };
    static HotkeyCombination toggleCombination();
    static HotkeyCombination logCombination();

    explicit GlobalHotkey(QObject* parent = nullptr);
    ~GlobalHotkey() override;

    // Stores `handler` under `number` (replacing an earlier one) and grabs the combination. A combination
    // that cannot be had (another program holds it, or there is no X11) is logged at warning level with its
    // name and answers false; its handler is then never called.
    bool registerHotkey(const HotkeyCombination& combination, quint32 number, std::function<void()> handler);

    // Runs the handler stored under `number`, if any.
    void dispatch(quint32 number);

private:
    std::unique_ptr<X11HotKeys> m_keys;
    QHash<int, quint32> m_numbers; // grab id → number
    QHash<quint32, std::function<void()>> m_handlers;
};

} // namespace Nerlo
