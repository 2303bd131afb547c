/*
 * Answers whether a user-facing window is open by scanning Qt's top-level windows.
 */
#include "ReviewPrompt.h"

#include <QGuiApplication>
#include <QWindow>

namespace QuendrelKit {

// Returns at the first visible, unminimised plain window or dialog without the frameless or
// stay-on-top flag; tool windows and popups have other types and are skipped.
bool ReviewPrompt::hasVisibleTitledWindow() {
    const auto windows = QGuiApplication::topLevelWindows();
    for (const QWindow* window : windows) {
        if (!window->isVisible() || (window->windowStates() & Qt::WindowMinimized))
            continue;
        const Qt::WindowType type = window->type();
        if (type != Qt::Window && type != Qt::Dialog)
            continue;
        const Qt::WindowFlags flags = window->flags();
        if (flags & (Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint))
            continue;
        return true;
    }
    return false;
}

} // namespace QuendrelKit
