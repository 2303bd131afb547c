#include "WidgetWindow.h"

#include "platform/core/WindowGeometry.h"
#include "platform/core/X11DesktopWindow.h"
#include "platform/screens/WorkArea.h"
#include "widget/core/WidgetTexts.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace Nerlo {

WidgetWindow::WidgetWindow(WidgetTimelineRunner& runner, WidgetSettings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint), m_runner(runner),
      m_settings(settings), m_view(new NerloWidgetView(this)) {
    setObjectName(QStringLiteral("widget.window"));
    setWindowTitle(widgetText("widget.display_name"));
    setAccessibleName(windowTitle());
    setAccessibleDescription(widgetText("widget.description"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    m_view->setEntry(runner.currentEntry());
    connect(&runner, &WidgetTimelineRunner::entryChanged, m_view, &NerloWidgetView::setEntry);
    connect(m_view, &NerloWidgetView::quickAddRequested, &runner, &WidgetTimelineRunner::quickAdd);
    connect(m_view, &NerloWidgetView::openRequested, this, [] { QDesktopServices::openUrl(widgetURL()); });
    connect(m_view, &NerloWidgetView::dragged, this, [this](const QPoint& offset) {
        if (!m_dragOrigin)
            m_dragOrigin = pos();
        move(*m_dragOrigin + offset);
    });
    connect(m_view, &NerloWidgetView::dragFinished, this, [this] {
        m_dragOrigin.reset();
        m_settings.setPosition(pos());
    });

    setFamily(settings.family());
}

std::optional<QPoint> WidgetWindow::placement(std::optional<QPoint> saved, QSize size) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (saved) {
        QList<QRect> frames;
        for (const QScreen* screen : screens)
            frames.append(screen->geometry());
        const QRect frame(*saved, size);
        // A frameless window can only be dragged by what shows of it, so the saved place counts on the
        // screen it mostly lies on and is moved wholly into that screen's free area. After a monitor went
        // away it may lie on none.
        if (const auto host = WindowGeometry::hostScreen(frame, frames, std::nullopt))
            return WindowGeometry::keptInside(frame, WorkArea::of(*screens.at(*host)));
    }
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return saved;
    const QRect available = WorkArea::of(*primary);
    return QPoint(available.right() - size.width() - 24, available.top() + 24);
}

void WidgetWindow::setFamily(WidgetFamily family) {
    m_view->setFamily(family);
    setFixedSize(widgetSize(family));
    // Placed for its size as a start would place it: a widget grown where it stands may reach past the
    // screen's edge, and a frameless window there could not be dragged back.
    if (const auto origin = placement(m_settings.position(), size()))
        move(*origin);
}

QMenu* WidgetWindow::contextMenu() {
    if (m_menu)
        return m_menu;
    m_menu = new QMenu(this);
    auto* sizes = new QActionGroup(m_menu);
    const auto addSize = [&](const char* key, WidgetFamily family) {
        QAction* action = m_menu->addAction(widgetText(key));
        action->setCheckable(true);
        action->setChecked(m_view->family() == family);
        sizes->addAction(action);
        connect(action, &QAction::triggered, this, [this, family] {
            setFamily(family);
            m_settings.setFamily(family);
        });
    };
    addSize("widget.menu.small", WidgetFamily::small);
    addSize("widget.menu.medium", WidgetFamily::medium);
    m_menu->addSeparator();
    QAction* removeAction = m_menu->addAction(widgetText("widget.menu.remove"));
    removeAction->setObjectName(QStringLiteral("widget.menu.remove"));
    connect(removeAction, &QAction::triggered, this, &WidgetWindow::remove);
    return m_menu;
}

void WidgetWindow::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = contextMenu();
    for (QAction* action : menu->actions()) {
        if (action->isCheckable())
            action->setChecked((action == menu->actions().value(1)) == (m_view->family() == WidgetFamily::medium));
    }
    menu->popup(event->globalPos());
}

void WidgetWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Once as the window maps, and once after, for a window manager that has already taken it.
    X11DesktopWindow::keepOnDesktop(quint32(winId()));
    QTimer::singleShot(0, this, [this] { X11DesktopWindow::keepOnDesktop(quint32(winId())); });
}

void WidgetWindow::remove() {
    WidgetAutostart::remove();
    hide();
    Q_EMIT removed();
}

} // namespace Nerlo

#include "moc_WidgetWindow.cpp"
