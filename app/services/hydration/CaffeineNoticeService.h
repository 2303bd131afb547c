#pragma once

#include "app/records/store/HydrationLog.h"

#include <QList>
#include <QObject>
#include <optional>

namespace Nerlo {

class HydrationLogRepository;
class NoticePosting;
class SettingsStore;

// Posts one notice on the logical day today's caffeine first rises past the user's limit, while caffeine
// tracking is on; in silent mode the day is marked without a notice. The mark outlives a restart. Main
// thread only.
class CaffeineNoticeService : public QObject {
    Q_OBJECT

public:
    // Follows the repository's today's logs (their current list counts as the first delivery).
    CaffeineNoticeService(HydrationLogRepository& logs, NoticePosting& notifications, SettingsStore& settings,
                          QObject* parent = nullptr);
    // Follows nothing; the caller hands each list to check().
    CaffeineNoticeService(NoticePosting& notifications, SettingsStore& settings, QObject* parent = nullptr);

    void check(const QList<HydrationLog>& logs);

private:
    NoticePosting& m_notifications;
    SettingsStore& m_settings;
    std::optional<double> m_lastTotalMg;
    std::optional<QString> m_lastDayKey;
};

} // namespace Nerlo
