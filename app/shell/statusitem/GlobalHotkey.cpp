#include "GlobalHotkey.h"

#include "platform/core/Logging.h"
#include "platform/hotkeys/X11HotKeys.h"

#include <QPointer>

namespace Nerlo {

namespace {
constexpr quint32 keysymW = 0x0077; // XK_w
constexpr quint32 keysymL = 0x006c; // XK_l
} // namespace

HotkeyCombination GlobalHotkey::toggleCombination() {
    return {keysymW, X11HotKeys::Control | X11HotKeys::Alt, QStringLiteral("Ctrl+Alt+W")};
}

HotkeyCombination GlobalHotkey::logCombination() {
    return {keysymL, X11HotKeys::Control | X11HotKeys::Alt, QStringLiteral("Ctrl+Alt+L")};
}

GlobalHotkey::GlobalHotkey(QObject* parent) : QObject(parent), m_keys(std::make_unique<X11HotKeys>()) {
    connect(m_keys.get(), &X11HotKeys::activated, this, [this](int id) {
        const auto number = m_numbers.find(id);
        if (number == m_numbers.end())
            return;
        // The press only schedules: the handler may open windows or start a write.
        QMetaObject::invokeMethod(
            this, [this, n = *number] { dispatch(n); }, Qt::QueuedConnection);
    });
}

GlobalHotkey::~GlobalHotkey() = default;

bool GlobalHotkey::registerHotkey(const HotkeyCombination& combination, quint32 number, std::function<void()> handler) {
    m_handlers.insert(number, std::move(handler));
    QString error;
    const int id = m_keys->grab(combination.keysym, combination.modifiers, &error);
    if (id < 0) {
        qCWarning(Logger::lifecycle, "The hot key %s could not be registered: %s", qPrintable(combination.name),
                  qPrintable(error));
        return false;
    }
    m_numbers.insert(id, number);
    return true;
}

void GlobalHotkey::dispatch(quint32 number) {
    const auto handler = m_handlers.constFind(number);
    if (handler != m_handlers.constEnd() && *handler)
        (*handler)();
}

} // namespace Nerlo
