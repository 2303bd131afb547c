#pragma once

#include "platform/core/Timer.h"

#include <QObject>
#include <chrono>
#include <memory>

namespace Nerlo {

// Readies the fonts the popover draws with while Nerlo idles, so that its first opening does not do it on
// the click: the font database, one font engine for each of the popover's type tokens with the fallbacks its
// language needs, and their shaping. That was most of the first opening's main-thread work. What it leaves
// behind is what the opening would have left: Qt keeps the engines in the main thread's font cache for as
// long as Nerlo runs, and the popover's window is still made only when it first opens.
//
// It runs once, a token a turn of the event loop, so a click that comes meanwhile waits for one token at
// most; the popover's opening stops it, having done the rest itself. Nothing of it runs afterwards.
class PopoverFontWarmUp final : public QObject {
    Q_OBJECT

public:
    explicit PopoverFontWarmUp(TimerFactory& timers, QObject* parent = nullptr);
    ~PopoverFontWarmUp() override;

    // Begins after `delay`; only the first call counts.
    void start(std::chrono::milliseconds delay);
    // Nothing more to do.
    void stop();
    bool isFinished() const;

Q_SIGNALS:
    // Every token readied.
    void finished();

private:
    void readyNext();

    std::unique_ptr<Timer> m_turn;
    int m_next = 0;
    bool m_started = false;
};

} // namespace Nerlo
