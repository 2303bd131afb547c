#pragma once

#include "app/interface/widgets/PlainButton.h"
#include "app/records/core/UnitSystem.h"
#include "app/records/store/HydrationLog.h"
#include "app/today/model/TimelineTexts.h"

#include <QWidget>
#include <functional>
#include <limits>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace Nerlo {

class WholeRowList;

// Today's caffeine against the daily limit: "☕ 95 mg", in the warning colour once over the limit.
class CaffeineChip final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString accessibleValue READ accessibleValue)

public:
    CaffeineChip(double totalMg, int limitMg, QWidget* parent = nullptr);

    const CaffeineChipTexts& texts() const { return m_texts; }
    QString accessibleValue() const { return {}; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CaffeineChipTexts m_texts;
};

// One logged drink: time, icon, name, amount and, when it counts differently, the counted amount. With a
// tap action it is a button that highlights under the pointer and shows a pencil where the name leaves it
// room, so that nothing moves under the pointer. The name runs up to the amount; one too long for its line (a
// long translation, a drink's own long name) takes a second line, and only what two lines cannot hold is cut,
// unless the row shows whole names.
class TodayTimelineRow final : public PlainButton {
    Q_OBJECT

public:
    TodayTimelineRow(const HydrationLog& log, UnitSystem unit, std::function<void()> onTap, QWidget* parent = nullptr);

    const HydrationLog& log() const { return m_log; }
    QString timeText() const;
    // The name as drawn at the row's width, a line each.
    QStringList nameLines() const;
    // Where the pencil shows under the pointer; empty in a row without a tap action or whose name needs the room.
    QRectF pencilRect() const;
    // Whether the name takes every line it needs rather than two at most: where the list has the room for it.
    void setWholeName(bool whole);
    // A whole name takes no more lines than keep the row within `pixels` (two at least), the last one cut:
    // a list shorter than a very long name still shows its row whole.
    void setHeightLimit(int pixels);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Where each part of the row goes in `box`.
    struct Geometry {
        QRectF time, icon, name, pencil, amount, hint;
    };
    struct Name {
        QStringList lines;
        bool cut = false;
    };
    Geometry partsIn(const QRectF& box) const;
    // The name broken at word boundaries into the lines `width` leaves it, two at most.
    Name nameIn(qreal width) const;
    void paintRow(QPainter& painter, const QRectF& box) const;

    HydrationLog m_log;
    UnitSystem m_unit;
    bool m_tappable;
    bool m_wholeName = false;
    int m_heightLimit = std::numeric_limits<int>::max();
};

// The popover's list of today's drinks under a header with the optional caffeine chip: an empty state
// when there are none, else a list of whole rows, at most 120 px high, that scrolls by rows. While hidden
// it only keeps its content and builds the list when it shows: the closed popover hears of every drink
// stored, a drain of thousands of parked drinks among them. While it shows, a new content builds the rows
// of the drinks that changed and keeps the others, so the open popover pays for the drinks a drain stores,
// not for the day's list again at every refresh.
class TodayTimelineView final : public QWidget {
    Q_OBJECT

public:
    struct Caffeine {
        double totalMg = 0;
        int limitMg = 0;

        bool operator==(const Caffeine&) const = default;
    };

    explicit TodayTimelineView(QWidget* parent = nullptr);

    // A tap on a row calls onTap with its log; without one the rows cannot be clicked.
    void setOnTap(std::function<void(const HydrationLog&)> onTap) {
        m_onTap = std::move(onTap);
        m_rowsUnit.reset();
    }
    void setContent(const QList<HydrationLog>& logs, UnitSystem unit, std::optional<Caffeine> caffeine);
    // Rows that show their names whole (TodayTimelineRow::setWholeName), for a page with the room.
    void setWholeNames(bool whole) {
        m_wholeNames = whole;
        m_rowsUnit.reset();
    }

    // How much of the list's lower end a card floating over it covers.
    void setCoveredEnd(int pixels);
    // How high the list may grow: `maxListHeight` in the popover; a page with more room gives it more.
    void setListHeightLimit(int pixels);
    // Whether the list's own indicator shows (WholeRowList::setIndicatorShown()).
    void setListIndicatorShown(bool shown);

    QList<TodayTimelineRow*> rows() const { return m_rows; }
    CaffeineChip* caffeineChip() const { return m_chip; }
    WholeRowList* list() const { return m_list; }

    static constexpr int maxListHeight = 120;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void syncChip();
    void syncRows();
    void retranslate();

    QList<HydrationLog> m_logs;
    UnitSystem m_unit = UnitSystem::ml;
    std::optional<Caffeine> m_caffeine;
    std::function<void(const HydrationLog&)> m_onTap;
    QLabel* m_title;
    QWidget* m_header;
    CaffeineChip* m_chip = nullptr;
    QWidget* m_empty = nullptr;
    WholeRowList* m_list = nullptr;
    int m_coveredEnd = 0;
    int m_listHeightLimit = maxListHeight;
    bool m_listIndicatorShown = true;
    QVBoxLayout* m_layout;
    QList<TodayTimelineRow*> m_rows;
    // The unit m_rows were built in; none when they cannot be kept (another tap action, another language).
    std::optional<UnitSystem> m_rowsUnit;
    // The caffeine the chip shows.
    std::optional<Caffeine> m_chipCaffeine;
    bool m_built = false;
    bool m_wholeNames = false;
    // The content changed while hidden; the list is built when it shows.
    bool m_stale = false;
};

} // namespace Nerlo
