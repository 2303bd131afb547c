#pragma once

#include "app/records/core/UnitSystem.h"
#include "platform/core/Clock.h"
#include "platform/core/Deadline.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QShortcut;

namespace Nerlo {

class PlainButton;

// The thin bar under the undo message that runs out when the undo window ends.
class UndoCountdownBar final : public QWidget {
    Q_OBJECT

public:
    explicit UndoCountdownBar(QWidget* parent = nullptr);

    // Starts the bar at `share` of its width and runs it down to nothing, linearly, over `remainingMs`.
    void run(double share, int remainingMs);
    // Holds the bar where it is: nothing moves, and no frame is asked for, until it runs again.
    void stop();
    double fraction() const { return m_fraction; }
    bool isRunning() const { return m_animation.state() == QAbstractAnimation::Running; }

    QSize sizeHint() const override { return {256, 2}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_fraction = 1;
    QVariantAnimation m_animation;
};

// The card that confirms the drink just logged and offers to undo it, by its button or Ctrl+Z, until 30
// seconds after the drink was created: one line, the countdown running along its lower edge. The end is an instant on a
// wall-clock deadline that stays armed while the popover is closed, so the undo ends on time whether or not anyone
// looks; only the bar stops while it is off screen, and a popover opened again shows the time that is really left.
class UndoToast final : public QWidget {
    Q_OBJECT

public:
    static constexpr int windowSeconds = 30;

    UndoToast(const Clock& clock, std::unique_ptr<Deadline> deadline, QWidget* parent = nullptr);
    ~UndoToast() override;

    // The drink to offer: its amount and when it was created. The card shows while both are present.
    void setContent(std::optional<double> amountMl, UnitSystem unit, std::optional<QDateTime> addedAt);

    QString message() const;
    bool isShowingCard() const { return m_amountMl && m_addedAt; }
    const Deadline& deadline() const { return *m_deadline; }
    UndoCountdownBar* countdownBar() const { return m_bar; }
    PlainButton* undoButton() const { return m_undo; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void undoRequested();
    // The undo window ended: the owner clears the drink's time.
    void expired();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void restartCountdown();
    void retranslate();

    const Clock& m_clock;
    std::unique_ptr<Deadline> m_deadline;
    std::optional<double> m_amountMl;
    UnitSystem m_unit = UnitSystem::ml;
    std::optional<QDateTime> m_addedAt;
    QLabel* m_message;
    PlainButton* m_undo;
    UndoCountdownBar* m_bar;
    QShortcut* m_shortcut;
};

} // namespace Nerlo
