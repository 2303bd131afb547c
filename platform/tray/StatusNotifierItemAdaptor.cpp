/*
 * Turns the item's images into the pixmap form the bus carries, marshals the pixmap and tooltip
 * structures, registers them with the D-Bus type system once, and answers each property and method
 * of the adaptor by forwarding it to the item.
 */
#include "StatusNotifierItemAdaptor.h"

#include "StatusNotifierItem.h"

#include <QDBusMetaType>
#include <QtEndian>

namespace Nerlo {

SniPixmap SniPixmap::fromImage(const QImage& image) {
    // Converting first means every pixel is one 32-bit word, whatever format the picture was
    // painted in.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    SniPixmap pixmap;
    pixmap.width = argb.width();
    pixmap.height = argb.height();
    // The product is taken in qsizetype, so it cannot overflow int; a 22×22 image needs 22 * 22 *
    // 4 = 1936 bytes.
    pixmap.bytes.resize(qsizetype(argb.width()) * argb.height() * 4);
    auto* out = reinterpret_cast<quint32*>(pixmap.bytes.data());
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const quint32*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            *out++ = qToBigEndian(line[x]);
    }
    return pixmap;
}

QDBusArgument& operator<<(QDBusArgument& argument, const SniPixmap& pixmap) {
    // Width, height, then bytes, as the structure (iiay); the reading operator below must keep the
    // same order.
    argument.beginStructure();
    argument << pixmap.width << pixmap.height << pixmap.bytes;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, SniPixmap& pixmap) {
    argument.beginStructure();
    argument >> pixmap.width >> pixmap.height >> pixmap.bytes;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const SniToolTip& toolTip) {
    // The structure (sa(iiay)ss): icon name, pixmaps, title, description, in that order both ways.
    argument.beginStructure();
    argument << toolTip.iconName << toolTip.pixmaps << toolTip.title << toolTip.description;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, SniToolTip& toolTip) {
    argument.beginStructure();
    argument >> toolTip.iconName >> toolTip.pixmaps >> toolTip.title >> toolTip.description;
    argument.endStructure();
    return argument;
}

void StatusNotifierItemAdaptor::registerTypes() {
    // The static local runs the registration only once, so every adaptor can call this safely; it
    // must run before a property of these types is marshalled.
    static const bool registered = [] {
        qDBusRegisterMetaType<SniPixmap>();
        qDBusRegisterMetaType<SniPixmaps>();
        qDBusRegisterMetaType<SniToolTip>();
        return true;
    }();
    Q_UNUSED(registered);
}

StatusNotifierItemAdaptor::StatusNotifierItemAdaptor(StatusNotifierItem& item)
    : QDBusAbstractAdaptor(&item), m_item(item) {
    registerTypes();
}

QString StatusNotifierItemAdaptor::id() const {
    return m_item.id();
}

QString StatusNotifierItemAdaptor::title() const {
    return m_item.toolTipTitle();
}

SniPixmaps StatusNotifierItemAdaptor::iconPixmap() const {
    return m_item.pixmaps();
}

SniToolTip StatusNotifierItemAdaptor::toolTip() const {
    // The tooltip carries no icon of its own, only the item's title and body.
    return SniToolTip{{}, {}, m_item.toolTipTitle(), m_item.toolTipText()};
}

QString StatusNotifierItemAdaptor::label() const {
    return m_item.text();
}

QString StatusNotifierItemAdaptor::labelGuide() const {
    return m_item.widest();
}

void StatusNotifierItemAdaptor::Activate(int x, int y) {
    // Activate, SecondaryActivate and ContextMenu all end in the same hostClicked.
    m_item.hostClicked(x, y);
}

// A middle click or a right click toggles too, as a click on either button does.
void StatusNotifierItemAdaptor::SecondaryActivate(int x, int y) {
    m_item.hostClicked(x, y);
}

void StatusNotifierItemAdaptor::ContextMenu(int x, int y) {
    m_item.hostClicked(x, y);
}

// Scrolling over the icon changes nothing.
void StatusNotifierItemAdaptor::Scroll(int, const QString&) {}

} // namespace Nerlo

#include "moc_StatusNotifierItemAdaptor.cpp"
