#include "PopoverWindowHost.h"

#include "app/interface/widgets/Motion.h"
#include "app/shell/popover/PopoverWindow.h"
#include "app/today/model/PopoverViewModel.h"
#include "platform/screens/WorkArea.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVariantAnimation>
#include <cmath>

namespace Nerlo {

namespace {

// The free area of the anchor's screen, clear of the desktop's panels on it.
QRect availableAround(const QRect& anchor) {
    QScreen* screen = QGuiApplication::screenAt(anchor.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? WorkArea::of(*screen) : QRect();
}

bool placesAbove(const QRect& anchor, const QRect& available) {
    return anchor.y() + anchor.height() / 2 > available.y() + available.height() / 2;
}

} // namespace

QRect popoverFrame(const QRect& anchor, QSize size, const QRect& available) {
    const bool above = placesAbove(anchor, available);
    int x = anchor.x() + anchor.width() / 2 - size.width() / 2;
    int y = above ? anchor.top() - size.height() : anchor.top() + anchor.height();
    if (available.isValid()) {
        x = std::max(available.left(), std::min(x, available.left() + available.width() - size.width()));
        y = std::max(available.top(), std::min(y, available.top() + available.height() - size.height()));
    }
    return QRect(QPoint(x, y), size);
}

int popoverHeightLimit(const QRect& anchor, const QRect& available) {
    // The same sides popoverFrame() chooses and the same clamping: a panel that reserves no room leaves its
    // icon inside the free area, and the popover then starts under the icon, not at the area's top.
    const int top = available.top();
    const int end = available.top() + available.height();
    const int room = placesAbove(anchor, available) ? std::min(anchor.top(), end) - top
                                                    : end - std::max(anchor.top() + anchor.height(), top);
    return std::max(0, room);
}

PopoverWindowHost::PopoverWindowHost(WindowMaker makeWindow, PopoverViewModel& model,
                                     std::function<void(PopoverAppearance)> applyAppearance, QObject* parent)
    : MenuBarPopover(parent), m_makeWindow(std::move(makeWindow)), m_model(model),
      m_applyAppearance(std::move(applyAppearance)), m_animation(new QVariantAnimation(this)),
      m_contentHeight(model.preferredHeight()) {
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { resizeTo(int(std::lround(value.toDouble()))); });
}

PopoverWindowHost::~PopoverWindowHost() {
    m_animation->stop();
    if (m_window)
        m_window->disconnect(this);
}

PopoverWindow& PopoverWindowHost::ensureWindow() {
    if (m_window)
        return *m_window;
    m_window = m_makeWindow();
    // The window would follow the model's height at once; here the controller sizes it, with its animation.
    QObject::disconnect(&m_model, &PopoverViewModel::preferredHeightChanged, m_window.get(), nullptr);
    connect(m_window.get(), &PopoverWindow::closed, this, [this](std::optional<QPoint> pressedAt) {
        m_animation->stop();
        Q_EMIT didClose(pressedAt);
    });
    connect(m_window.get(), &PopoverWindow::closingPressReleased, this, &MenuBarPopover::closingPressReleased);
    connect(m_window.get(), &PopoverWindow::pressedAfterClose, this, &MenuBarPopover::pressedAfterClose);
    m_window->setPinned(m_pinned);
    return *m_window;
}

bool PopoverWindowHost::isShown() const {
    return m_window && m_window->isVisible();
}

void PopoverWindowHost::showAt(const QRect& anchor, QSize size) {
    PopoverWindow& window = ensureWindow();
    Q_EMIT willShow();
    m_anchor = anchor;
    m_available = availableAround(anchor);
    limitHeight();
    m_animation->stop();
    m_contentHeight = size.height();
    m_requested = popoverFrame(anchor, size, m_available);
    window.setFixedSize(size);
    window.setGeometry(m_requested);
    window.present();
}

void PopoverWindowHost::reanchor(const QRect& anchor) {
    m_anchor = anchor;
    m_available = availableAround(anchor);
    limitHeight();
    if (m_window)
        resizeTo(requestedHeight());
}

void PopoverWindowHost::performClose() {
    if (m_window)
        m_window->close();
}

void PopoverWindowHost::readPendingPresses() {
    if (m_window)
        m_window->readPendingPresses();
}

void PopoverWindowHost::animateContentHeight(double height, std::chrono::milliseconds duration,
                                             const QEasingCurve& curve) {
    if (!m_window)
        return;
    m_contentHeight = height;
    m_animation->stop();
    if (duration.count() <= 0 || !m_window->isVisible()) {
        resizeTo(int(std::lround(height)));
        return;
    }
    m_animation->setStartValue(double(requestedHeight()));
    m_animation->setEndValue(height);
    m_animation->setDuration(int(duration.count()));
    m_animation->setEasingCurve(curve);
    Motion::start(*m_animation);
}

void PopoverWindowHost::limitHeight() {
    // The content is fitted to this room before the controller reads the height it grows the popover to.
    m_model.setHeightLimit(m_available.isValid() ? std::optional(double(popoverHeightLimit(m_anchor, m_available)))
                                                 : std::nullopt);
}

void PopoverWindowHost::resizeTo(int height) {
    if (!m_window)
        return;
    const QSize size(m_window->width(), height);
    // Placed anew at every step, so a popover above its icon keeps its lower edge there and grows upwards.
    const QRect frame = popoverFrame(m_anchor, size, m_available);
    // Where it is already: no request to the window system (the popover following a new tray asks often).
    // Both must agree: the window's own geometry may still be a size asked for earlier that the window
    // system confirms late (the full height of the last opening, after this one asked for the small one),
    // and a step skipped for it would leave the window fixed at the small size.
    if (frame == m_requested && frame == m_window->geometry())
        return;
    m_requested = frame;
    m_window->setFixedSize(size);
    m_window->setGeometry(frame);
}

int PopoverWindowHost::requestedHeight() const {
    return m_requested.isValid() ? m_requested.height() : m_window->height();
}

void PopoverWindowHost::setPinned(bool pinned) {
    m_pinned = pinned;
    if (m_window)
        m_window->setPinned(pinned);
}

void PopoverWindowHost::setAppearance(PopoverAppearance appearance) {
    if (m_applyAppearance)
        m_applyAppearance(appearance);
}

PopoverModelHeight::PopoverModelHeight(PopoverViewModel& model, QObject* parent)
    : PopoverHeightSource(parent), m_model(model) {
    connect(&m_model, &PopoverViewModel::preferredHeightChanged, this, &PopoverHeightSource::changed);
}

double PopoverModelHeight::preferredHeight() const {
    return m_model.preferredHeight();
}

} // namespace Nerlo

#include "moc_PopoverWindowHost.cpp"
