#pragma once

#include "WidgetSettings.h"
#include "WidgetViews.h"
#include "widget/core/WidgetTimelineRunner.h"

#include <QPoint>
#include <QSize>
#include <QWidget>
#include <optional>

class QMenu;

namespace Nerlo {

// The widget on the desktop: one frameless window below the others, on every workspace, out of the task
// bar and the pager. It takes on what a widget host would do: the size and removal from its right-click
// menu, the place by dragging, both remembered.
class WidgetWindow : public QWidget {
    Q_OBJECT

public:
    WidgetWindow(WidgetTimelineRunner& runner, WidgetSettings& settings, QWidget* parent = nullptr);

    NerloWidgetView* view() const { return m_view; }
    // The right-click menu as it would open now, made on first use: most widgets never open it, and its
    // code and objects would stay in memory beside the desktop. For the tests too.
    QMenu* contextMenu();
    // The size, and the place for it (placement()).
    void setFamily(WidgetFamily family);

    // Where a widget of `size` opens: its saved place, kept inside the free area of the screen it mostly
    // lies on; without one, or on no screen now, 24 px in from the top-right corner of the primary
    // screen's free area. None without any screen and nothing saved.
    static std::optional<QPoint> placement(std::optional<QPoint> saved, QSize size);

Q_SIGNALS:
    // The user removed the widget: the autostart entry is gone and the process should end.
    void removed();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void remove();

    WidgetTimelineRunner& m_runner;
    WidgetSettings& m_settings;
    NerloWidgetView* m_view;
    QMenu* m_menu = nullptr;
    // Where the window stood when the current drag began.
    std::optional<QPoint> m_dragOrigin;
};

} // namespace Nerlo
