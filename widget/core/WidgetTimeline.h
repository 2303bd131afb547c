#pragma once

#include "WidgetReading.h"

#include <QUrl>
#include <functional>

namespace Nerlo {

// Where the widget's figures come from: the shared files in the running widget, fixed values in tests.
class WidgetSource {
public:
    virtual ~WidgetSource() = default;
    virtual std::optional<WidgetSnapshot> loadSnapshot() = 0;
    // Oldest request first.
    virtual QList<PendingDrinkLog> loadPending() = 0;
    // Parks the pinned drink of that id for the application and then calls `reload`; see LogDrinkIntent.
    virtual void quickAdd(const QString& presetId, const std::function<void()>& reload) = 0;
};

struct NerloWidgetState {
    enum class Kind { ready, waitingForApp, dayEnded };
    Kind kind = Kind::waitingForApp;
    std::optional<WidgetReading> reading; // only when ready

    static NerloWidgetState ready(WidgetReading reading) { return {Kind::ready, std::move(reading)}; }
    static NerloWidgetState waitingForApp() { return {Kind::waitingForApp, std::nullopt}; }
    static NerloWidgetState dayEnded() { return {Kind::dayEnded, std::nullopt}; }

    bool operator==(const NerloWidgetState&) const = default;
};

struct NerloWidgetEntry {
    QDateTime date;
    NerloWidgetState state;

    bool operator==(const NerloWidgetEntry&) const = default;
};

struct NerloWidgetTimeline {
    QList<NerloWidgetEntry> entries;
    // Build the next timeline at this instant; none means only when asked to reload.
    std::optional<QDateTime> reloadAfter;
};

// "nerlo://open": a click on the widget outside a chip opens the application's popover.
const QUrl& widgetURL();

// The fixed figures shown with --preview, never the user's: built once, at the first call, around that
// moment.
const WidgetSnapshot& previewSnapshot();
WidgetSnapshot makePreviewSnapshot(const QDateTime& now, const QTimeZone& zone);

// Turns what the source holds into entries. Holds nothing between calls.
class NerloWidgetProvider {
public:
    explicit NerloWidgetProvider(WidgetSource& source, QTimeZone zone = QTimeZone::systemTimeZone())
        : m_source(source), m_zone(std::move(zone)) {}

    static NerloWidgetEntry placeholder(const QDateTime& now);
    NerloWidgetEntry makeEntry(const QDateTime& date) const;
    // Hourly entries from `now` while the snapshot's day lasts (24 at most), to be rebuilt at its end.
    NerloWidgetTimeline timeline(const QDateTime& now) const;

private:
    struct Files {
        std::optional<WidgetSnapshot> snapshot;
        QList<PendingDrinkLog> pending;
    };
    Files readFiles() const;

    WidgetSource& m_source;
    QTimeZone m_zone;
};

} // namespace Nerlo
