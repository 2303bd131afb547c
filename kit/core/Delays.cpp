/*
 * Runs each scheduled function once after its delay. It reuses a slot whose work is empty, or adds
 * a slot with a single-shot precise timer; that timer's handler empties the slot before running
 * the work.
 */
#include "Delays.h"

#include <algorithm>

namespace QuendrelKit {

void Delays::schedule(std::chrono::milliseconds delay, std::function<void()> work) {
    // An empty `work` marks a slot that has fired or been freed, so its timer can be restarted.
    auto free = std::find_if(m_slots.begin(), m_slots.end(), [](const auto& slot) { return !slot->work; });
    Slot* slot = nullptr;
    if (free != m_slots.end()) {
        slot = free->get();
    } else {
        m_slots.push_back(std::make_unique<Slot>());
        slot = m_slots.back().get();
        slot->timer = m_timers.makeTimer(Nerlo::Timer::Mode::singleShot, Nerlo::Timer::Precision::precise);
        // Connected once per slot; `slot` stays valid because slots are held by `unique_ptr` and
        // never removed from `m_slots`.
        QObject::connect(slot->timer.get(), &Nerlo::Timer::timeout, slot->timer.get(), [slot] {
            // Freed before the work runs, so the work may schedule more.
            const auto run = std::move(slot->work);
            slot->work = nullptr;
            if (run)
                run();
        });
    }
    slot->work = std::move(work);
    slot->timer->start(delay);
}

} // namespace QuendrelKit
