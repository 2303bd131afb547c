/*
 * Declares the pixmap and tooltip structures in the form the bus carries them, their marshalling,
 * and the adaptor that shows one StatusNotifierItem on the bus. The adaptor's properties are
 * read-only. Some return fixed answers, and the rest read the item. The item emits the adaptor's
 * change signals itself when its values change, and the host's method calls are passed back to the
 * item.
 */
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QImage>
#include <QList>
#include <QMetaType>
#include <QString>

namespace Nerlo {

class StatusNotifierItem;

// One picture of a StatusNotifierItem: ARGB32 pixels, each in network byte order.
struct SniPixmap {
    int width = 0;
    int height = 0;
    // width * height * 4 bytes, one big-endian ARGB word per pixel, row by row.
    QByteArray bytes;

    // Equal when the size and every byte match.
    bool operator==(const SniPixmap&) const = default;
    static SniPixmap fromImage(const QImage& image);
};
using SniPixmaps = QList<SniPixmap>;

struct SniToolTip {
    QString iconName;
    SniPixmaps pixmaps;
    QString title;
    QString description;
};

// These four operators are what qDBusRegisterMetaType needs for the structures to cross the bus.
QDBusArgument& operator<<(QDBusArgument& argument, const SniPixmap& pixmap);
const QDBusArgument& operator>>(const QDBusArgument& argument, SniPixmap& pixmap);
QDBusArgument& operator<<(QDBusArgument& argument, const SniToolTip& toolTip);
const QDBusArgument& operator>>(const QDBusArgument& argument, SniToolTip& toolTip);

// The item's face on the bus: the org.kde.StatusNotifierItem interface with the label of the Ayatana
// extension, read from and reporting to the StatusNotifierItem it belongs to.
class StatusNotifierItemAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(int WindowId READ windowId)
    Q_PROPERTY(QString IconName READ emptyText)
    Q_PROPERTY(Nerlo::SniPixmaps IconPixmap READ iconPixmap)
    Q_PROPERTY(QString OverlayIconName READ emptyText)
    Q_PROPERTY(Nerlo::SniPixmaps OverlayIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionIconName READ emptyText)
    Q_PROPERTY(Nerlo::SniPixmaps AttentionIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionMovieName READ emptyText)
    Q_PROPERTY(Nerlo::SniToolTip ToolTip READ toolTip)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
    Q_PROPERTY(QString XAyatanaLabel READ label)
    Q_PROPERTY(QString XAyatanaLabelGuide READ labelGuide)

public:
    // Can be called any number of times; the work is done once per process.
    static void registerTypes();

    // The adaptor holds a reference to the item and is its child, so it never outlives the item.
    explicit StatusNotifierItemAdaptor(StatusNotifierItem& item);

    QString category() const { return QStringLiteral("ApplicationStatus"); }
    QString id() const;
    QString title() const;
    QString status() const { return QStringLiteral("Active"); }
    // 0: no window of ours goes with the item.
    int windowId() const { return 0; }
    // Serves IconName and the other name properties, so the only picture comes from IconPixmap.
    QString emptyText() const { return {}; }
    SniPixmaps iconPixmap() const;
    // Serves the overlay and attention pixmaps, which stay empty.
    SniPixmaps noPixmaps() const { return {}; }
    SniToolTip toolTip() const;
    // No menu of ours: a context click is a click, as the host reports it through ContextMenu.
    bool itemIsMenu() const { return false; }
    QString label() const;
    QString labelGuide() const;

public Q_SLOTS:
    void Activate(int x, int y);
    void SecondaryActivate(int x, int y);
    void ContextMenu(int x, int y);
    void Scroll(int delta, const QString& orientation);

Q_SIGNALS:
    void NewTitle();
    void NewIcon();
    void NewAttentionIcon();
    void NewOverlayIcon();
    void NewToolTip();
    void NewStatus(const QString& status);
    // Carries the new label and the widest one, so a host can resize without reading them back.
    void XAyatanaNewLabel(const QString& label, const QString& guide);

private:
    // The item that owns this adaptor.
    StatusNotifierItem& m_item;
};

} // namespace Nerlo

// Lets the structures ride in a QVariant, which the property system and the D-Bus marshalling use.
Q_DECLARE_METATYPE(Nerlo::SniPixmap)
Q_DECLARE_METATYPE(Nerlo::SniToolTip)
