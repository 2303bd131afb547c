#pragma once

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

struct xcb_connection_t;
struct _XCBKeySymbols;

namespace Nerlo {

// System-wide key combinations on X11: each one is grabbed on the root window of Qt's own X connection,
// and its presses arrive through a native event filter on that connection, so no thread polls. A key held
// down reports one press: the presses its auto-repeat sends are dropped. Combinations name their key by
// keysym, so they follow the keyboard layout: when the keyboard changes they are grabbed where they are now,
// and only then released where they are no longer, so no press is lost in between. Everything grabbed is
// released with the object. Main thread only.
class X11HotKeys : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // X11 modifier masks, combined with |.
    enum Modifier : quint16 {
        Shift = 0x0001,
        Control = 0x0004,
        Alt = 0x0008,   // Mod1
        Super = 0x0040, // Mod4
    };

    explicit X11HotKeys(QObject* parent = nullptr);
    ~X11HotKeys() override;

    // False when Qt does not run on X11 (offscreen, or a native Wayland session); nothing can be grabbed.
    bool isAvailable() const { return m_connection != nullptr; }

    // Grabs `keysym` with exactly `modifiers` (and any state of NumLock and CapsLock) and answers its id,
    // or -1 when the key is not on the keyboard or another client holds the combination; then nothing of
    // it stays grabbed and `error` says why.
    int grab(quint32 keysym, quint16 modifiers, QString* error = nullptr);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

Q_SIGNALS:
    // One press of a grabbed combination (never its auto-repeat).
    void activated(int id);

private:
    // One key code with one modifier mask, as the server grabs it.
    using KeyGrab = QPair<quint8, quint16>;

    struct Grab {
        int id = 0;
        quint32 keysym = 0;
        quint16 modifiers = 0;
        QList<quint8> keycodes; // where the keysym is, each grabbed with every lock variant
        QList<KeyGrab> grabbed; // what the server holds for this combination
        bool held = false;
        quint32 releasedAt = 0;
        bool released = false;
    };

    QList<quint8> keycodesOf(quint32 keysym) const;
    QList<KeyGrab> keyGrabsOf(const QList<quint8>& keycodes, quint16 modifiers) const;
    bool grabKeys(const QList<KeyGrab>& keys, QString* error);
    void ungrabKeys(const QList<KeyGrab>& keys);
    void keyboardChanged();
    void refreshMapping();
    quint16 lockMask(int variant) const;

    xcb_connection_t* m_connection = nullptr;
    quint32 m_root = 0;
    _XCBKeySymbols* m_symbols = nullptr;
    quint16 m_numLockMask = 0;
    quint8 m_xkbFirstEvent = 0;
    QList<Grab> m_grabs;
    int m_nextId = 1;
};

} // namespace Nerlo
