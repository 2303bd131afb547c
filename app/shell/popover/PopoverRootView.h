#pragma once

#include "app/interface/widgets/DiscardedWidgets.h"
#include "app/records/store/DrinkChoice.h"
#include "app/records/store/HydrationLog.h"
#include "app/today/model/CustomAmountState.h"
#include "app/today/model/LogEntryEditorState.h"
#include "platform/core/Clock.h"
#include "platform/core/Deadline.h"
#include "platform/core/Timer.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace Nerlo {

class AnimatedBlur;
class CustomAmountSheet;
class HeapTrim;
class HeroProgressDisplay;
class InAppToast;
class LogEntryEditorSheet;
class ModalBackdrop;
class PermissionNoticeBar;
class PlainButton;
class PopoverTopBar;
class PopoverViewModel;
class ProgressBar10Seg;
class QuickAddRow;
class RippleEffect;
class TodayTimelineView;
class UndoToast;
class WholeItemScrollArea;

// The whole content of the popover, exactly 320 wide and as high as the model prefers: the today page (the
// top bar over a column of permission notice, hero, progress bar, quick add, custom amount and today's timeline,
// which scrolls where the room below the tray icon is too small for it, and the undo card floating over the
// timeline's end or in a place of its own under the column) under the ripple, with the custom amount card and the
// log entry editor laid over it while they show, the page blurred behind them; or the statistics page in its
// place. A language change builds the today page and the cards afresh in the new language and keeps what the user
// was at: the page shown, the card open and what it holds. The statistics page follows the language by itself.
class PopoverRootView final : public QWidget {
    Q_OBJECT

public:
    struct Environment {
        const Clock& clock;
        TimerFactory& timers;
        std::function<std::unique_ptr<Deadline>()> makeDeadline;
    };
    // Builds the statistics page; the page calls onBack to return to the today page.
    using StatisticsPageFactory =
        std::function<QWidget*(PopoverViewModel& model, std::function<void()> onBack, QWidget* parent)>;

    PopoverRootView(PopoverViewModel& model, Environment environment, QWidget* parent = nullptr);
    ~PopoverRootView() override;

    void setStatisticsPageFactory(StatisticsPageFactory factory) { m_statisticsFactory = std::move(factory); }

    void showStatistics(bool shows);
    bool showsStatistics() const { return m_showsStatistics; }
    void openEditor(const HydrationLog& log);
    void closeEditor();
    const std::optional<HydrationLog>& editingLog() const { return m_editingLog; }
    bool isModalShowing() const;

    // Builds the today page and the open cards afresh, in the language now in force; the page shown, the open
    // cards and what they hold stay.
    void rebuild();

    PopoverTopBar* topBar() const { return m_topBar; }
    PermissionNoticeBar* permissionBar() const { return m_banner; }
    HeroProgressDisplay* hero() const { return m_hero; }
    ProgressBar10Seg* progressBar() const { return m_bar; }
    QuickAddRow* quickAddRow() const { return m_quickAdd; }
    PlainButton* customAmountButton() const { return m_customButton; }
    TodayTimelineView* timeline() const { return m_timeline; }
    UndoToast* undoToast() const { return m_toast; }
    // The notice that the store failed, over whichever page shows, until the user closes it.
    InAppToast* storeFailureNotice() const { return m_storeFailureNotice; }
    RippleEffect* ripple() const { return m_ripple; }
    CustomAmountSheet* customAmountSheet() const;
    LogEntryEditorSheet* editor() const;
    QWidget* page() const { return m_page; }
    // The blur drawn now over the today page, and how it is drawn.
    qreal blurRadius() const;
    AnimatedBlur* blur() const { return m_blur; }

    static constexpr int popoverWidth = 320;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildTodayPage();
    void buildStatisticsPage();
    void sync();
    void syncBanner();
    void syncCustomAmountCard();
    void submitCustomAmount(double amountMl, const DrinkChoice& choice);
    // The editor for `log`, over everything; `draft` is what an earlier editor of it held.
    void showEditor(const HydrationLog& log, const LogEntryEditorState* draft);
    void applyModalState();
    void closeBackdrop(QPointer<ModalBackdrop>& backdrop);
    void rememberFocusBeforeCards();
    // A padding of the today page that gives way, down to `least`, when the content is taller than the popover.
    struct Gap {
        QWidget* box = nullptr;
        bool top = false;
        bool bottom = false;
        int full = 0;
        int least = 0;
    };
    void setGap(const Gap& gap, int size);
    void placeUndoCard();
    // Fits the today page into the popover: when its content needs more height than the popover has, the
    // list gives way first, then the gaps, and last the popover grows. With no list (a new day) the popover
    // grows first, as far as the screen lets it, and the gaps give way only beyond that. What the room below
    // the tray icon cannot hold even then, the column scrolls to, and the undo card takes its own place.
    void fitContent();
    void syncStoreFailureNotice();
    // Puts the page's controls in Tab's order as the page reads, whenever each was made.
    void orderTabStops();

    PopoverViewModel& m_model;
    Environment m_environment;
    std::unique_ptr<HeapTrim> m_heapTrim;
    StatisticsPageFactory m_statisticsFactory;
    bool m_showsStatistics = false;
    std::optional<HydrationLog> m_editingLog;
    // While the popover is built again for a language: cards come back as they were, without motion.
    bool m_rebuilding = false;
    std::optional<CustomAmountState> m_customDraft;

    QPointer<QWidget> m_page;
    QList<Gap> m_gaps;
    bool m_fitting = false;
    QWidget* m_topBarBox = nullptr;
    WholeItemScrollArea* m_scroll = nullptr;
    QWidget* m_cardPlace = nullptr;
    // The undo card has its own place under the column rather than floating over the list's end.
    bool m_cardDocked = false;
    AnimatedBlur* m_blur = nullptr;
    PopoverTopBar* m_topBar = nullptr;
    QWidget* m_bannerSlot = nullptr;
    PermissionNoticeBar* m_banner = nullptr;
    HeroProgressDisplay* m_hero = nullptr;
    ProgressBar10Seg* m_bar = nullptr;
    QuickAddRow* m_quickAdd = nullptr;
    PlainButton* m_customButton = nullptr;
    QWidget* m_divider = nullptr;
    TodayTimelineView* m_timeline = nullptr;
    UndoToast* m_toast = nullptr;
    RippleEffect* m_ripple = nullptr;
    InAppToast* m_storeFailureNotice = nullptr;
    QPointer<ModalBackdrop> m_customBackdrop;
    QPointer<ModalBackdrop> m_editorBackdrop;
    // The page's control that had the keyboard focus when the first card opened, for its return.
    QPointer<QWidget> m_focusBeforeCards;
    // Last, so that what a rebuild took down goes before anything of the popover it was built over.
    DiscardedWidgets m_discarded;
};

} // namespace Nerlo
