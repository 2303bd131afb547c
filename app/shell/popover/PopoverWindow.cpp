#include "PopoverWindow.h"

#include "app/interface/widgets/Theme.h"
#include "app/today/model/PopoverViewModel.h"

#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace Nerlo {

namespace {

// A 1 px edge in `Outline` over everything the popover shows, in the dark theme only: the dark Background
// would melt into a dark desktop, where the light one stands out by itself. Takes no input.
class DarkEdge final : public QWidget {
public:
    explicit DarkEdge(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        connect(&Theme::shared(), &Theme::themeChanged, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (Theme::shared().appearance() != Appearance::dark)
            return;
        QPainter painter(this);
        painter.setPen(QPen(Theme::color(ColorToken::Outline), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
};

} // namespace

PopoverWindow::PopoverWindow(PopoverViewModel& model, PopoverRootView::Environment environment, QWidget* parent)
    : EscClosableWindow(parent, Qt::Tool | Qt::FramelessWindowHint), m_model(model),
      m_bufferRelease(environment.timers.makeTimer(Timer::Mode::singleShot, Timer::Precision::coarse)),
      m_root(new PopoverRootView(model, std::move(environment), this)) {
    setObjectName(QStringLiteral("popover.window"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_root);
    // Above the content and its cards, so no card or blur covers the edge.
    m_edge = new DarkEdge(this);
    m_edge->raise();
    connect(&m_model, &PopoverViewModel::preferredHeightChanged, this, &PopoverWindow::followPreferredSize);
    followPreferredSize();
    m_dismissal = QuendrelKit::PopoverFocusDismissal::forDesktop(*this);
    connect(m_dismissal.get(), &QuendrelKit::PopoverFocusDismissal::closingPressReleased, this,
            &PopoverWindow::closingPressReleased);
    connect(m_dismissal.get(), &QuendrelKit::PopoverFocusDismissal::pressedAfterClose, this,
            &PopoverWindow::pressedAfterClose);
    connect(m_bufferRelease.get(), &Timer::timeout, this, &PopoverWindow::releaseBuffer);
}

void PopoverWindow::followPreferredSize() {
    setFixedSize(PopoverRootView::popoverWidth, int(m_model.preferredHeight()));
}

void PopoverWindow::present() {
    show();
    raise();
    activateWindow();
    if (QWidget* first = m_root->page())
        first->setFocus(Qt::PopupFocusReason);
}

void PopoverWindow::performClose(std::optional<QPoint> pressedAt) {
    m_closingPress = pressedAt;
    close();
    m_closingPress.reset();
}

void PopoverWindow::showEvent(QShowEvent* event) {
    m_bufferRelease->stop();
    EscClosableWindow::showEvent(event);
    Q_EMIT shown();
}

void PopoverWindow::resizeEvent(QResizeEvent* event) {
    EscClosableWindow::resizeEvent(event);
    m_edge->setGeometry(rect());
    m_edge->raise();
}

void PopoverWindow::hideEvent(QHideEvent* event) {
    EscClosableWindow::hideEvent(event);
    m_bufferRelease->start(bufferKeptAfterHiding);
    Q_EMIT closed(m_closingPress);
}

void PopoverWindow::releaseBuffer() {
    // The back buffer, an image of the whole popover shared with the X server, would stay while the popover
    // is hidden, which is most of the time. The next opening draws everything again at a new size anyway
    // (it starts short and grows), and makes the buffer anew for it. Giving it up waits on the X server.
    if (QBackingStore* store = backingStore(); store && !isVisible())
        store->resize(QSize(1, 1));
}

} // namespace Nerlo

#include "moc_PopoverWindow.cpp"
