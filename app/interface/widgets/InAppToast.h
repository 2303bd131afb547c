#pragma once

#include "WidgetTransition.h"
#include "platform/core/Timer.h"

#include <QWidget>
#include <memory>
#include <optional>

class QLabel;

namespace Nerlo {

class IconButton;

enum class InAppToastKind { info, success, warning };

// A short notice over a window's content: the kind's symbol and colour, a message (a string-table key) and
// a close button. It never hides itself: it asks its owner, by turning `presented` false, after the delay
// or when the close button is pressed; the owner brings it in and takes it away with transition(). Turning it off and
// on again restarts the full delay; an old delay that runs out after that touches nothing. A delay that is not a
// positive number of seconds within the timer's reach never dismisses.
class InAppToast : public QWidget {
    Q_OBJECT

public:
    InAppToast(const QString& messageKey, InAppToastKind kind, double autoDismissSeconds, QWidget* parent = nullptr,
               TimerFactory& timers = QtTimerFactory::shared());

    bool isPresented() const { return m_presented; }
    // The owner's flag; true starts the delay afresh.
    void setPresented(bool presented);
    InAppToastKind kind() const { return m_kind; }
    // The message with its arguments filled in, when the owner formats it (as ConfirmModal's); it replaces
    // the looked-up key until the owner sets another.
    void setMessage(const QString& text);
    QString messageText() const;
    IconButton* closeButton() const { return m_close; }
    // Whether a delay is running now.
    bool isCountingDown() const;

    // How a toast comes and goes: down from, and back up to, one height above its place with a fade, over
    // 0.25 s easing out. Its owner plays it on showing the toast and on a removal the toast asks for with
    // `animated`; a close by hand takes the toast away at once.
    static WidgetTransition transition();

    QSize sizeHint() const override;

Q_SIGNALS:
    // Emitted when the toast itself turns the flag false; `animated` after the delay, not for the close button.
    void presentedChanged(bool presented, bool animated);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void dismiss(bool animated);

    QString m_messageKey;
    std::optional<QString> m_formattedMessage;
    InAppToastKind m_kind;
    double m_seconds;
    bool m_presented = false;
    quint64 m_generation = 0;
    quint64 m_armedGeneration = 0;
    std::unique_ptr<Timer> m_timer;
    QLabel* m_message;
    IconButton* m_close;
};

} // namespace Nerlo
