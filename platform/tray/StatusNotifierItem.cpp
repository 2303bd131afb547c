/*
 * Puts the status item on the session bus. The constructor exports the adaptor at the object path,
 * claims a bus name for this item, and asks the watcher to register that name, and asks again each
 * time the watcher's service appears. The setters keep the last picture, tooltip and label, and
 * emit the adaptor's change signals only when a value differs, so the host rereads properties only
 * then. Pixmaps are painted on the first read after a change. Host clicks come in through the
 * adaptor and leave as activated in Qt's pixels.
 */
#include "StatusNotifierItem.h"

#include "platform/core/Logging.h"
#include "platform/core/WindowGeometry.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QGuiApplication>
#include <QScreen>

namespace Nerlo {

namespace {

// A bus name of this process, one per item (tests make several).
QString nextServiceName() {
    // The count is shared by every item and starts at 1, so two items in a process with pid 4321
    // get the suffixes -4321-1 and -4321-2, and no name repeats within the process.
    static int count = 0;
    return QStringLiteral("org.kde.StatusNotifierItem-%1-%2").arg(QCoreApplication::applicationPid()).arg(++count);
}

// The application's screens, the primary first.
QList<WindowGeometry::ScaledScreen> scaledScreens() {
    QList<WindowGeometry::ScaledScreen> screens;
    const QScreen* primary = QGuiApplication::primaryScreen();
    // With no primary screen, the list holds only the other screens, in Qt's order.
    if (primary)
        screens.append({primary->geometry(), primary->devicePixelRatio()});
    for (const QScreen* screen : QGuiApplication::screens()) {
        // Skipping the primary here keeps it from being listed twice.
        if (screen != primary)
            screens.append({screen->geometry(), screen->devicePixelRatio()});
    }
    return screens;
}

} // namespace

const QString StatusNotifierItem::objectPath = QStringLiteral("/StatusNotifierItem");
const QString StatusNotifierItem::watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString StatusNotifierItem::watcherPath = QStringLiteral("/StatusNotifierWatcher");

StatusNotifierItem::StatusNotifierItem(const QString& id, QDBusConnection bus, QObject* parent)
    : StatusItem(parent), m_bus(std::move(bus)), m_id(id), m_serviceName(nextServiceName()),
      m_adaptor(new StatusNotifierItemAdaptor(*this)),
      m_watcher(new QDBusServiceWatcher(watcherService, m_bus, QDBusServiceWatcher::WatchForRegistration, this)) {
    // A failure is only logged and construction goes on, so the item exists but no host can read
    // it.
    if (!m_bus.registerObject(objectPath, this, QDBusConnection::ExportAdaptors))
        qCWarning(Logger::menuBar, "The status item could not be put on the session bus: %s",
                  qPrintable(m_bus.lastError().message()));
    // DontQueueService makes the claim fail at once if the name is taken, rather than waiting in
    // line for it. DontAllowReplacement keeps another connection from taking the name over later.
    if (m_bus.interface())
        m_bus.interface()->registerService(m_serviceName, QDBusConnectionInterface::DontQueueService,
                                           QDBusConnectionInterface::DontAllowReplacement);
    // A panel that restarts brings a new watcher, which knows no items yet.
    connect(m_watcher, &QDBusServiceWatcher::serviceRegistered, this, &StatusNotifierItem::registerWithWatcher);
    // Covers a watcher that is already running; the connection above covers any watcher that
    // registers later.
    registerWithWatcher();
}

StatusNotifierItem::~StatusNotifierItem() {
    // Withdraws the object and the bus name that the constructor claimed.
    m_bus.unregisterObject(objectPath);
    if (m_bus.interface())
        m_bus.interface()->unregisterService(m_serviceName);
}

void StatusNotifierItem::registerWithWatcher() {
    QDBusMessage call = QDBusMessage::createMethodCall(watcherService, watcherPath, watcherService,
                                                       QStringLiteral("RegisterStatusNotifierItem"));
    call << m_serviceName;
    // Asynchronous, so the constructor does not wait on the bus; when no watcher answers, the
    // reply is an error and only a warning is logged.
    auto* pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* pending) {
        // deleteLater rather than delete, because the watcher is still inside its own finished
        // signal.
        pending->deleteLater();
        const QDBusPendingReply<> reply = *pending;
        if (reply.isError())
            qCWarning(Logger::menuBar, "The tray's watcher refused the status item: %s",
                      qPrintable(reply.error().message()));
        else
            qCInfo(Logger::menuBar, "Status item registered with the tray's watcher as %s", qPrintable(m_serviceName));
    });
}

void StatusNotifierItem::setPicture(const TrayPicture& picture) {
    // Two null pictures have nothing to tell the host. A null picture after a real one still goes
    // through, so the host learns the picture is gone.
    if (picture.isNull() && m_picture.isNull())
        return;
    // Our caller hands over a picture only when it changed: the host reads it again when told.
    m_picture = picture;
    // Drops the painted sizes so the next read of IconPixmap paints the new picture.
    m_pixmaps.reset();
    Q_EMIT m_adaptor->NewIcon();
}

const SniPixmaps& StatusNotifierItem::pixmaps() const {
    if (!m_pixmaps) {
        // m_pixmaps is mutable so this const reader can fill the cache; an empty picture caches an
        // empty list, and that is not repainted until the next setPicture.
        m_pixmaps.emplace();
        for (const QImage& image : m_picture.images())
            m_pixmaps->append(SniPixmap::fromImage(image));
    }
    return *m_pixmaps;
}

void StatusNotifierItem::setToolTip(const QString& text) {
    // The first line is the title the host shows in bold; the rest its body.
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    // For "Nerlo\nline two\nline three" the title is "Nerlo" and the body is "line two\nline
    // three"; text with no newline is all title, with an empty body.
    const QString title = lineEnd < 0 ? text : text.left(lineEnd);
    const QString body = lineEnd < 0 ? QString() : text.mid(lineEnd + 1);
    const bool titleChanged = title != m_toolTipTitle;
    if (!titleChanged && body == m_toolTipText)
        return;
    m_toolTipTitle = title;
    m_toolTipText = body;
    // NewTitle only when the title differs; NewToolTip for any change, since the tooltip carries
    // both title and body.
    if (titleChanged)
        Q_EMIT m_adaptor->NewTitle();
    Q_EMIT m_adaptor->NewToolTip();
}

void StatusNotifierItem::setText(const QString& text, const QString& widest) {
    // An unchanged pair sends no signal, so the panel does not redraw for nothing.
    if (text == m_text && widest == m_widest)
        return;
    m_text = text;
    m_widest = widest;
    // The signal carries both values, so the host need not read the properties back.
    Q_EMIT m_adaptor->XAyatanaNewLabel(m_text, m_widest);
}

void StatusNotifierItem::hostClicked(int x, int y) {
    // The host speaks the X server's pixels; Qt, the pointer's place and the popover's anchor speak
    // device-independent ones, which differ on a scaled desktop.
    Q_EMIT activated(x == 0 && y == 0 ? QCursor::pos() : WindowGeometry::fromDevicePixels({x, y}, scaledScreens()));
}

} // namespace Nerlo

#include "moc_StatusNotifierItem.cpp"
