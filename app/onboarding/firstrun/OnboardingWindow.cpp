#include "OnboardingWindow.h"

#include "OnboardingContainerView.h"
#include "kit/core/ActivationPolicyCoordinator.h"
#include "kit/desktop/WindowPlacement.h"
#include "platform/core/LocalizedBundle.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWindow>

namespace Nerlo {

namespace {

// The top-level widget: refuses its close and hands it to the controller, moves with a press on its
// background, and re-titles itself when the language changes. Of the title bar's buttons it asks only for
// close: the window has one size, and minimised it would leave nothing on screen to come back to.
class OnboardingFrame final : public QWidget {
public:
    explicit OnboardingFrame(std::function<void()> onClose)
        : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
          m_onClose(std::move(onClose)) {
        setObjectName(QStringLiteral("onboarding.window"));
        retitle();
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        m_onClose();
    }
    // A press that no control took lands here: the whole background moves the window, as its title bar does.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && windowHandle() && windowHandle()->startSystemMove()) {
            event->accept();
            return;
        }
        QWidget::mousePressEvent(event);
    }
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::LanguageChange)
            retitle();
        QWidget::changeEvent(event);
    }

private:
    void retitle() { setWindowTitle(localizedString(QStringLiteral("onboarding.window.title"))); }

    std::function<void()> m_onClose;
};

} // namespace

OnboardingWindow::OnboardingWindow(OnboardingViewModel& viewModel, QObject* parent)
    : QObject(parent), m_viewModel(viewModel), m_terminate([] {
          // exit(), not quit(): a quit first closes every window, and this one refuses its close, which would
          // cancel the quit and ask for it again, forever.
          QMetaObject::invokeMethod(
              QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
      }) {}

OnboardingWindow::~OnboardingWindow() {
    delete m_window.data();
}

void OnboardingWindow::show() {
    if (!m_holdsDockPolicy) {
        QuendrelKit::ActivationPolicyCoordinator::shared().acquire();
        m_holdsDockPolicy = true;
    }
    if (m_window) {
        QuendrelKit::WindowPlacement::recenterIfOffTargetScreen(m_window);
        m_window->show();
        QuendrelKit::WindowPlacement::activateAndBringToFront(m_window);
        return;
    }
    build();
    QuendrelKit::WindowPlacement::centerOnTargetScreen(m_window);
    m_window->show();
    QuendrelKit::WindowPlacement::activateAndBringToFront(m_window);
}

void OnboardingWindow::build() {
    auto* frame = new OnboardingFrame([this] {
        if (m_terminate)
            m_terminate();
    });
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    m_container = new OnboardingContainerView(m_viewModel, frame);
    layout->addWidget(m_container);
    frame->setFixedSize(size);
    m_window = frame;
}

void OnboardingWindow::orderOut() {
    if (m_window)
        m_window->hide();
}

} // namespace Nerlo

#include "moc_OnboardingWindow.cpp"
