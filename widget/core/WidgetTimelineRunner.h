#pragma once

#include "WidgetTimeline.h"
#include "platform/core/Clock.h"
#include "platform/core/Deadline.h"
#include "platform/core/Timer.h"

#include <QObject>
#include <memory>

namespace Nerlo {

// What a widget host does with a timeline: shows the latest entry not after now, moves on at the next
// entry's instant and builds a new timeline at the policy's instant. Both instants are wall-clock
// deadlines, so they come on time after a suspend or a clock change. Reload requests are coalesced.
class WidgetTimelineRunner : public QObject {
    Q_OBJECT

public:
    WidgetTimelineRunner(WidgetSource& source, const Clock& clock, std::unique_ptr<Deadline> deadline,
                         TimerFactory& timers, QTimeZone zone = QTimeZone::systemTimeZone(), QObject* parent = nullptr);
    ~WidgetTimelineRunner() override;

    // Requests that arrive together (a folder change, the application's signal, our own quick add) build
    // one timeline.
    void requestReload();
    // Builds the timeline at once; at start.
    void reloadNow();

    // Parks the pinned drink through the source; the widget then reloads itself.
    void quickAdd(const QString& presetId);

    const NerloWidgetEntry& currentEntry() const { return m_current; }
    const NerloWidgetTimeline& timeline() const { return m_timeline; }
    int reloadCount() const { return m_reloads; }
    const Deadline& deadline() const { return *m_deadline; }

Q_SIGNALS:
    void entryChanged(const Nerlo::NerloWidgetEntry& entry);

private:
    void showCurrent(const QDateTime& now);
    void deadlineFired();

    WidgetSource& m_source;
    const Clock& m_clock;
    std::unique_ptr<Deadline> m_deadline;
    std::unique_ptr<Timer> m_coalesce;
    NerloWidgetProvider m_provider;
    NerloWidgetTimeline m_timeline;
    NerloWidgetEntry m_current;
    std::optional<QDateTime> m_armedFor;
    int m_reloads = 0;
};

} // namespace Nerlo
