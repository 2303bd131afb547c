#include "WindowPlacement.h"

#include "kit/core/KitLogging.h"
#include "platform/core/JsonSettings.h"
#include "platform/core/WindowGeometry.h"
#include "platform/screens/WorkArea.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <optional>
#include <utility>

namespace QuendrelKit::WindowPlacement {

namespace {

using namespace std::chrono_literals;

// The last activated window of a normal kind (not a popup, tool or tooltip).
class MainWindowTracker : public QObject {
public:
    MainWindowTracker() : QObject(QCoreApplication::instance()) {
        connect(qApp, &QGuiApplication::focusWindowChanged, this, &MainWindowTracker::focusChanged);
        focusChanged(QGuiApplication::focusWindow());
    }

    QWindow* mainWindow() const { return m_main; }

private:
    void focusChanged(QWindow* window) {
        if (window && (window->type() == Qt::Window || window->type() == Qt::Dialog))
            m_main = window;
    }

    QPointer<QWindow> m_main;
};

MainWindowTracker& tracker() {
    static QPointer<MainWindowTracker> instance;
    if (!instance)
        instance = new MainWindowTracker;
    return *instance;
}

// The window's helper of that kind (they carry no meta-object of their own, so no qobject_cast).
template <typename Helper> Helper* helperOf(QWidget* window) {
    for (QObject* child : window->children()) {
        if (auto* helper = dynamic_cast<Helper*>(child))
            return helper;
    }
    return nullptr;
}

QList<QRect> screenFrames() {
    QList<QRect> frames;
    for (const QScreen* screen : QGuiApplication::screens())
        frames << screen->geometry();
    return frames;
}

QScreen* screenAt(std::optional<qsizetype> index) {
    return index ? QGuiApplication::screens().value(*index) : nullptr;
}

void layOut(QWidget* window) {
    window->ensurePolished();
    if (QLayout* layout = window->layout())
        layout->activate();
}

void centerOn(QWidget* window, const QRect& area) {
    const QPointF origin =
        Nerlo::WindowGeometry::centeredOrigin(area.toRectF(), window->frameGeometry().size().toSizeF());
    // Window positions are whole pixels here.
    window->move(origin.toPoint());
}

// The window's own centring, when there is no screen to choose: its own screen's visible area.
void centerOnOwnScreen(QWidget* window) {
    if (QScreen* screen = window->screen())
        centerOn(window, Nerlo::WorkArea::of(*screen));
}

// Re-centres the window on its first resize, until the time is up. One per window, restarted by each
// centring.
class ResizeFollowUp : public QObject {
public:
    ResizeFollowUp(QWidget* window, Nerlo::TimerFactory& timers)
        : QObject(window), m_window(window),
          m_timer(timers.makeTimer(Nerlo::Timer::Mode::singleShot, Nerlo::Timer::Precision::precise)) {
        connect(m_timer.get(), &Nerlo::Timer::timeout, this, &ResizeFollowUp::stop);
    }

    void start(std::optional<QRect> area) {
        m_area = area;
        m_window->installEventFilter(this);
        m_timer->start(1s);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::Resize) {
            stop();
            if (m_area)
                centerOn(m_window, *m_area);
            else
                centerOnOwnScreen(m_window);
        }
        return false;
    }

private:
    void stop() {
        m_timer->stop();
        m_window->removeEventFilter(this);
    }

    QWidget* m_window;
    std::unique_ptr<Nerlo::Timer> m_timer;
    std::optional<QRect> m_area;
};

// A window opened at its default size keeps its frame, once the window system has given it one, within
// the visible area it was centred on: the frame's title bar and borders are known only once it is shown.
// Until the time is up, as a window the user moves partly off screen stays where it was put.
class FrameFit : public QObject {
public:
    FrameFit(QWidget* window, Nerlo::TimerFactory& timers)
        : QObject(window), m_window(window),
          m_timer(timers.makeTimer(Nerlo::Timer::Mode::singleShot, Nerlo::Timer::Precision::precise)) {
        connect(m_timer.get(), &Nerlo::Timer::timeout, this, [this] { m_window->removeEventFilter(this); });
    }

    void start(const QRect& area) {
        m_area = area;
        m_window->installEventFilter(this);
        m_timer->start(1s);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && (event->type() == QEvent::Show || event->type() == QEvent::Move) &&
            m_window->isVisible() && !m_area.contains(m_window->frameGeometry())) {
            const QSize frame = m_window->frameGeometry().size() - m_window->size();
            const QSize fitted = m_window->size().boundedTo(m_area.size() - frame).expandedTo(m_window->minimumSize());
            if (fitted != m_window->size())
                m_window->resize(fitted);
            centerOn(m_window, m_area);
        }
        return false;
    }

private:
    QWidget* m_window;
    std::unique_ptr<Nerlo::Timer> m_timer;
    QRect m_area;
};

QString frameText(const QRect& frame) {
    return QStringLiteral("%1 %2 %3 %4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
}

// Keeps the window's frame under its autosave name. The user defaults are written durably, a sync that a busy
// disk can hold for hundreds of milliseconds, and a window moves several times as the window manager places
// it: so the frame is followed here and written once the window is hidden (closed), let go or the application
// quits, and only when it differs from the one written last. A crash with the window open loses its last frame.
class FrameAutosave : public QObject {
public:
    FrameAutosave(QWidget* window, QString key, QString written)
        : QObject(window), m_key(std::move(key)), m_written(std::move(written)) {
        window->installEventFilter(this);
        connect(qApp, &QCoreApplication::aboutToQuit, this, &FrameAutosave::save);
    }
    ~FrameAutosave() override { save(); }

    void setKey(QString key, QString written) {
        save();
        m_key = std::move(key);
        m_written = std::move(written);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != parent())
            return false;
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            m_frame = static_cast<QWidget*>(watched)->geometry();
        else if (event->type() == QEvent::Hide)
            save();
        return false;
    }

private:
    void save() {
        if (!m_frame)
            return;
        const QString text = frameText(*std::exchange(m_frame, std::nullopt));
        if (text == m_written)
            return;
        const std::unique_ptr<QSettings> defaults = Nerlo::JsonSettings::openUserDefaults();
        defaults->setValue(m_key, text);
        Nerlo::JsonSettings::writeThrough(*defaults, KitLogger::defaults());
        m_written = text;
    }

    QString m_key;
    // What the user defaults hold under the key, as far as this window knows.
    QString m_written;
    std::optional<QRect> m_frame;
};

QString savedFrameText(const QString& key) {
    return Nerlo::JsonSettings::openUserDefaults()->value(key).toString();
}

std::optional<QRect> savedFrame(const QString& text) {
    const QStringList parts = text.split(u' ');
    if (parts.size() != 4)
        return std::nullopt;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts.at(i).toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    const QRect frame(values[0], values[1], values[2], values[3]);
    if (frame.isEmpty())
        return std::nullopt;
    return frame;
}

} // namespace

void trackMainWindow() {
    tracker();
}

QScreen* screenUnderMouse() {
    const auto screens = QGuiApplication::screens();
    const auto primary = screens.indexOf(QGuiApplication::primaryScreen());
    return screenAt(Nerlo::WindowGeometry::screenAt(QCursor::pos(), screenFrames(),
                                                    primary >= 0 ? std::optional<qsizetype>(primary) : std::nullopt));
}

QScreen* targetScreen(const QWidget* window) {
    const QWindow* own = window ? window->windowHandle() : nullptr;
    const auto screenOf = [own](const QWindow* other) -> QScreen* {
        return other && other != own ? other->screen() : nullptr;
    };
    if (QScreen* screen = screenOf(QGuiApplication::focusWindow()))
        return screen;
    if (QScreen* screen = screenOf(tracker().mainWindow()))
        return screen;
    return screenUnderMouse();
}

QScreen* hostScreen(const QWidget* window) {
    // Qt names a screen for every window, the primary one when it lies on none, so it has no "own
    // screen" to offer for a window on no screen: such a window has no host and is centred again.
    return screenAt(Nerlo::WindowGeometry::hostScreen(window->frameGeometry(), screenFrames(), std::nullopt));
}

void centerOnTargetScreen(QWidget* window, Nerlo::TimerFactory& timers) {
    layOut(window);
    std::optional<QRect> area;
    if (QScreen* screen = targetScreen(window)) {
        area = Nerlo::WorkArea::of(*screen);
        centerOn(window, *area);
    } else {
        centerOnOwnScreen(window);
    }
    auto* followUp = helperOf<ResizeFollowUp>(window);
    if (!followUp)
        followUp = new ResizeFollowUp(window, timers);
    followUp->start(area);
}

void centerOnScreenUnderMouse(QWidget* window) {
    layOut(window);
    if (QScreen* screen = screenUnderMouse())
        centerOn(window, Nerlo::WorkArea::of(*screen));
    else
        centerOnOwnScreen(window);
}

void recenterIfOffTargetScreen(QWidget* window) {
    recenterIfOffScreen(window, targetScreen(window));
}

void recenterIfOffScreen(QWidget* window, QScreen* screen) {
    if (!screen)
        return;
    const QScreen* host = hostScreen(window);
    if (host && host->geometry() == screen->geometry())
        return;
    centerOn(window, Nerlo::WorkArea::of(*screen));
}

QString frameKey(const QString& autosaveName) {
    return QStringLiteral("quendrelkit.windowFrame.") + autosaveName;
}

namespace {

// A default larger than the target screen's visible area (a small screen, a scaled one) would leave the
// window's edges and title bar out of reach: it gets what the area holds, but never less than its minimum.
QSize fittedToTargetScreen(const QWidget* window, const QSize& size) {
    const QScreen* screen = targetScreen(window);
    if (!screen)
        return size;
    const QSize frame = window->frameGeometry().size() - window->size();
    return size.boundedTo(Nerlo::WorkArea::of(*screen).size() - frame).expandedTo(window->minimumSize());
}

} // namespace

void restoreFrame(QWidget* window, const QString& autosaveName, const QSize& defaultContentSize,
                  Nerlo::TimerFactory& timers) {
    const QString key = frameKey(autosaveName);
    const QString savedText = savedFrameText(key);
    const std::optional<QRect> saved = savedFrame(savedText);
    if (saved) {
        window->setGeometry(*saved);
        recenterIfOffTargetScreen(window);
    } else {
        window->resize(fittedToTargetScreen(window, defaultContentSize));
        centerOnTargetScreen(window, timers);
        if (QScreen* screen = targetScreen(window)) {
            auto* fit = helperOf<FrameFit>(window);
            if (!fit)
                fit = new FrameFit(window, timers);
            fit->start(Nerlo::WorkArea::of(*screen));
        }
    }
    // Saving starts after the restore, which would otherwise overwrite the saved frame with itself.
    if (auto* autosave = helperOf<FrameAutosave>(window))
        autosave->setKey(key, savedText);
    else
        new FrameAutosave(window, key, savedText);
}

void bringToFront(QWidget* window) {
    if (QGuiApplication::applicationState() == Qt::ApplicationActive) {
        window->raise();
        window->activateWindow();
        return;
    }
    window->raise();
    QApplication::alert(window, 0);
}

void activateAndBringToFront(QWidget* window) {
    window->raise();
    window->activateWindow();
}

} // namespace QuendrelKit::WindowPlacement
