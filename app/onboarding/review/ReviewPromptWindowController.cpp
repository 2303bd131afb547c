#include "ReviewPromptWindowController.h"

#include "app/interface/widgets/EscClosableWindow.h"
#include "kit/desktop/WindowPlacement.h"
#include "platform/core/LocalizedBundle.h"

#include <QCloseEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace Nerlo {

namespace {

QString windowTitle() {
    return localizedString(QStringLiteral("review_prompt.window_title"));
}

// The review window: says when it closes, whichever way (its close button, Esc, the view's buttons, the
// coordinator), so the controller forgets it and gives the policy hold back exactly once.
class ReviewPromptWindow final : public EscClosableWindow {
public:
    explicit ReviewPromptWindow(std::function<void()> willClose)
        : EscClosableWindow(nullptr,
                            Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
          m_willClose(std::move(willClose)) {}

    ReviewPromptView* view = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override {
        EscClosableWindow::closeEvent(event);
        if (event->isAccepted() && m_willClose)
            std::exchange(m_willClose, nullptr)();
    }

private:
    std::function<void()> m_willClose;
};

} // namespace

ReviewPromptWindowController::ReviewPromptWindowController(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_dependencies(std::move(dependencies)) {}

ReviewPromptWindowController::~ReviewPromptWindowController() {
    closeWindow();
    // Closed windows still waiting for their deferred deletion go now: their placement follow-up holds a
    // timer of the factory, which need not outlive this controller.
    for (const QPointer<QWidget>& window : std::exchange(m_closedWindows, {}))
        delete window.data();
}

QWidget* ReviewPromptWindowController::window() const {
    return m_window.data();
}

void ReviewPromptWindowController::show() {
    if (!m_dependencies.hasCompletedOnboarding())
        return;
    if (m_window)
        return;
    m_dependencies.dockPolicy->acquire();
    m_holdsDockPolicy = true;

    auto* window = new ReviewPromptWindow([this] { windowWillClose(); });
    window->setObjectName(QStringLiteral("review_prompt.window"));
    ReviewPromptView::Dependencies viewDependencies{m_dependencies.reviewPrompt, m_dependencies.workspace,
                                                    m_dependencies.links ? m_dependencies.links()
                                                                         : ReviewPromptLinks{}};
    QPointer<QWidget> guard(window);
    window->view = new ReviewPromptView(std::move(viewDependencies), [guard] {
        if (guard)
            guard->close();
    });
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(window->view);
    window->setWindowTitle(windowTitle());
    // A build that names none of the pages the form links to leaves their row out, not its room empty.
    const int height = windowHeight - (window->view->showsLinks() ? 0 : window->view->linksRoom());
    window->setFixedSize(windowWidth, height);
    m_window = window;

    QuendrelKit::WindowPlacement::centerOnTargetScreen(window, *m_dependencies.timers);
    window->show();
    QuendrelKit::WindowPlacement::bringToFront(window);
}

void ReviewPromptWindowController::closeWindow() {
    if (m_window)
        m_window->close();
}

void ReviewPromptWindowController::windowWillClose() {
    // Deleted later: this runs inside the window's own close handling.
    m_closedWindows.erase(std::remove(m_closedWindows.begin(), m_closedWindows.end(), nullptr), m_closedWindows.end());
    m_closedWindows.emplace_back(m_window.data());
    m_window->deleteLater();
    m_window.clear();
    if (m_holdsDockPolicy) {
        m_dependencies.dockPolicy->release();
        m_holdsDockPolicy = false;
    }
}

void ReviewPromptWindowController::languageChanged() {
    if (!m_window)
        return;
    m_window->setWindowTitle(windowTitle());
    static_cast<ReviewPromptWindow*>(m_window.data())->view->retranslateUi();
}

} // namespace Nerlo

#include "moc_ReviewPromptWindowController.cpp"
