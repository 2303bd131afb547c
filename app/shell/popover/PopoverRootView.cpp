#include "PopoverRootView.h"

#include "CustomAmountSheet.h"
#include "PermissionNoticeBar.h"
#include "PopoverTopBar.h"
#include "ProgressBar10Seg.h"
#include "QuickAddRow.h"
#include "RippleEffect.h"
#include "UndoToast.h"
#include "app/interface/drinks/PresetChip.h"
#include "app/interface/widgets/AnimatedBlur.h"
#include "app/interface/widgets/InAppToast.h"
#include "app/interface/widgets/ModalBackdrop.h"
#include "app/interface/widgets/Motion.h"
#include "app/interface/widgets/NumericStepper.h"
#include "app/interface/widgets/Painting.h"
#include "app/interface/widgets/PlainButton.h"
#include "app/interface/widgets/PopoverStyle.h"
#include "app/interface/widgets/WholeItemScrollArea.h"
#include "app/interface/widgets/WidgetTransition.h"
#include "app/records/store/SettingsStore.h"
#include "app/today/model/PopoverViewModel.h"
#include "app/today/views/HeroProgressDisplay.h"
#include "app/today/views/LogEntryEditorSheet.h"
#include "app/today/views/TodayTimelineView.h"
#include "app/today/views/WholeRowList.h"
#include "platform/core/GuardedThen.h"
#include "platform/core/HeapTrim.h"
#include "platform/core/LocalizedBundle.h"
#include "platform/core/PhraseBreaks.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace Nerlo {

namespace {

using PopoverStyle::Color;
using PopoverStyle::Font;

constexpr qreal rippleAnchorY = 260;
constexpr qreal modalBlurRadius = 8;
// Under the list, the card keeps this much clear of it; over the list's end, of the row above it and of the
// popover's lower edge, so that it takes no more than one row's place.
constexpr int undoCardGap = 8;
constexpr int undoCardInset = 4;
constexpr int bannerGap = 8;

// A page comes down from above the popover as the other one leaves upwards, both fading.
WidgetTransition pageTransition() {
    return WidgetTransition::moveFade(QPointF(0, -1), std::chrono::milliseconds(250), Motion::easeOut());
}

// The undo card rises from below its place, and sinks back when its drink is undone or its time is up.
WidgetTransition undoCardTransition() {
    return WidgetTransition::moveFade(QPointF(0, 1), std::chrono::milliseconds(300), Motion::easeOut());
}

// Puts `child` into a container with the given margins, so each child keeps its own padding.
QWidget* padded(QWidget* child, int left, int top, int right, int bottom, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(left, top, right, bottom);
    layout->setSpacing(0);
    child->setParent(box);
    layout->addWidget(child);
    return box;
}

void paintCustomAmountButton(QPainter& painter, const QRectF& box, const PlainButton& button) {
    QPen dashed(PopoverStyle::color(Color::accent, 0.5), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    dashed.setDashPattern({4, 3});
    painter.setPen(dashed);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    const QFont font = PopoverStyle::font(Font::bodyStrong);
    const qreal textWidth = QFontMetricsF(font).horizontalAdvance(button.text());
    const qreal width = 16 + 4 + textWidth;
    const qreal left = box.center().x() - width / 2;
    PopoverStyle::paintSymbol(painter, QStringLiteral("plus.circle"), QRectF(left, box.center().y() - 8, 16, 16),
                              PopoverStyle::color(Color::accent));
    painter.setFont(font);
    painter.setPen(PopoverStyle::color(Color::accent));
    painter.drawText(QRectF(left + 20, box.top(), textWidth + 1, box.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     button.text());
}

// Where the statistics page goes until the statistics page itself is built.
QWidget* placeholderStatisticsPage(std::function<void()> onBack, QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("statistics.placeholder"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    auto* back = new PlainButton(page);
    back->setObjectName(QStringLiteral("statistics.back"));
    back->setAccessibleName(localizedString(QStringLiteral("statistics.back")));
    back->setFixedHint(QSize(28, 28));
    back->setPainter([](QPainter& painter, const QRectF& box, const PlainButton&) {
        PopoverStyle::paintSymbol(painter, QStringLiteral("chevron.left"), box.adjusted(7, 7, -7, -7),
                                  PopoverStyle::color(Color::textSecondary));
    });
    QObject::connect(back, &QAbstractButton::clicked, page, [onBack] { onBack(); });
    layout->addWidget(back, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return page;
}

} // namespace

PopoverRootView::PopoverRootView(PopoverViewModel& model, Environment environment, QWidget* parent)
    : QWidget(parent), m_model(model), m_environment(std::move(environment)),
      m_heapTrim(std::make_unique<HeapTrim>(m_environment.timers)) {
    setObjectName(QStringLiteral("popover.root"));
    setFixedSize(popoverWidth, int(m_model.preferredHeight()));
    connect(&m_model, &PopoverViewModel::changed, this, &PopoverRootView::sync);

    // No delay: the notice stays until the user has read it and closed it.
    m_storeFailureNotice = new InAppToast(QStringLiteral("store.failed.notice"), InAppToastKind::warning, 0, this);
    m_storeFailureNotice->setObjectName(QStringLiteral("popover.store_failure"));
    m_storeFailureNotice->hide();
    connect(m_storeFailureNotice, &InAppToast::presentedChanged, this, [this](bool presented) {
        if (!presented)
            m_model.dismissStoreFailure();
    });
    rebuild();
}

PopoverRootView::~PopoverRootView() = default;

void PopoverRootView::rebuild() {
    // What the user was at outlives the widgets that showed it: the open cards' drafts are read before the
    // cards go. The statistics page stays; it follows the language by itself.
    // So is a number typed and not yet committed, as typed, and the focus in its field.
    std::optional<NumericStepper::FormDrafts> customTyped;
    if (CustomAmountSheet* sheet = customAmountSheet()) {
        m_customDraft = sheet->state();
        customTyped = NumericStepper::formDrafts(sheet);
    }
    std::optional<LogEntryEditorState> editorDraft;
    std::optional<NumericStepper::FormDrafts> editorTyped;
    if (LogEntryEditorSheet* sheet = editor()) {
        editorDraft.emplace(sheet->state());
        editorTyped = NumericStepper::formDrafts(sheet);
    }
    const std::optional<HydrationLog> editing = m_editingLog;
    m_editingLog.reset();
    QList<QWidget*> old{m_customBackdrop.data(), m_editorBackdrop.data()};
    if (!m_showsStatistics)
        old.append(m_page.data());
    for (QWidget* widget : old)
        m_discarded.discard(widget);
    m_customBackdrop.clear();
    m_editorBackdrop.clear();
    m_rebuilding = true;
    if (!m_showsStatistics)
        buildTodayPage();
    sync();
    if (editing)
        showEditor(*editing, editorDraft ? &*editorDraft : nullptr);
    if (CustomAmountSheet* sheet = customAmountSheet(); sheet && customTyped)
        NumericStepper::restoreFormDrafts(sheet, *customTyped);
    if (LogEntryEditorSheet* sheet = editor(); sheet && editorTyped)
        NumericStepper::restoreFormDrafts(sheet, *editorTyped);
    m_rebuilding = false;
}

void PopoverRootView::buildTodayPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("popover.today"));
    m_page = page;
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);

    // The top bar stays where it is whatever the column below it does: statistics, settings and quit are
    // always one click away.
    m_topBar = new PopoverTopBar([this] { showStatistics(true); }, [this] { m_model.openSettings(); });
    m_topBarBox = padded(m_topBar, 0, 16, 0, 0, page);
    pageLayout->addWidget(m_topBarBox);

    // Where the room below the tray icon is too small for the column even once the list and the gaps have
    // given way (three rows of tiles and the banner on a small screen), the column scrolls as one, with the
    // theme's thin bar at its edge, rather than lose its end past the popover's lower edge. It scrolls by
    // whole sections, as the list does by rows, so that at rest its edge cuts no text and no control.
    m_scroll = new WholeItemScrollArea(page);
    m_scroll->setObjectName(QStringLiteral("popover.today.scroll"));
    m_scroll->setFocusPolicy(Qt::NoFocus);
    auto* columnBox = new QWidget;
    columnBox->setObjectName(QStringLiteral("popover.today.column"));
    auto* column = new QVBoxLayout(columnBox);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Content aligned to the top, never squeezed below what its controls need: what the view cannot hold it
    // scrolls to.
    column->setSizeConstraint(QLayout::SetMinimumSize);
    m_scroll->setWidget(columnBox);
    Painting::makeClear(m_scroll);
    pageLayout->addWidget(m_scroll, 1);
    // The undo card's own place under the column, where it cannot lie over the list's end without covering
    // more than the list gives up (fitContent()); empty otherwise.
    m_cardPlace = new QWidget(page);
    m_cardPlace->setObjectName(QStringLiteral("popover.undo.place"));
    m_cardPlace->setFixedHeight(0);
    pageLayout->addWidget(m_cardPlace);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &PopoverRootView::placeUndoCard);

    m_bannerSlot = new QWidget(columnBox);
    m_banner = nullptr;
    auto* bannerLayout = new QVBoxLayout(m_bannerSlot);
    bannerLayout->setContentsMargins(16, bannerGap, 16, 0);
    column->addWidget(m_bannerSlot);
    // The popover grows by what the banner's title takes in this language, which may be two lines.
    m_model.setPermissionBannerHeight(bannerGap + PermissionNoticeBar::heightFor(PermissionNoticeBar::popoverWidth));

    m_hero = new HeroProgressDisplay;
    QWidget* heroBox = padded(m_hero, 0, 12, 0, 0, columnBox);
    column->addWidget(heroBox);

    m_bar = new ProgressBar10Seg;
    QWidget* barBox = padded(m_bar, 16, 8, 16, 0, columnBox);
    column->addWidget(barBox);

    m_quickAdd = new QuickAddRow;
    connect(m_quickAdd, &QuickAddRow::logRequested, this,
            [this](const DrinkPreset& preset) { m_model.log(preset, LogSource::quickAdd, preset.volumeMl); });
    connect(m_quickAdd, &QuickAddRow::pinPresetsRequested, this, [this] { m_model.openSettings(); });
    QWidget* quickAddBox = padded(m_quickAdd, 16, 16, 16, 0, columnBox);
    column->addWidget(quickAddBox);

    m_customButton = new PlainButton;
    m_customButton->setObjectName(QStringLiteral("popover.customamount.button"));
    const QString customText = localizedString(QStringLiteral("popover.quickadd.custom"));
    m_customButton->setText(customText);
    m_customButton->setAccessibleName(customText);
    m_customButton->setFocusRadius(10);
    m_customButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_customButton->setFixedHint(QSize(288, int(QFontMetricsF(PopoverStyle::font(Font::bodyStrong)).height()) + 16));
    m_customButton->setPainter(paintCustomAmountButton);
    connect(m_customButton, &QAbstractButton::clicked, this, [this] { m_model.setShowingCustomAmount(true); });
    QWidget* customBox = padded(m_customButton, 16, 8, 16, 0, columnBox);
    column->addWidget(customBox);

    m_divider = PopoverStyle::makeRule(Qt::Horizontal);
    m_divider->setObjectName(QStringLiteral("popover.divider"));
    QWidget* dividerBox = padded(m_divider, 0, 12, 0, 12, columnBox);
    column->addWidget(dividerBox);

    m_timeline = new TodayTimelineView;
    m_timeline->setOnTap([this](const HydrationLog& log) { openEditor(log); });
    column->addWidget(padded(m_timeline, 16, 0, 16, 0, columnBox));

    column->addStretch(1);
    // The sections the column keeps whole, each from the end of the one before: a heading goes with what
    // follows it (the tiles' with their first row, today's with its list), a row of tiles is one, and the day's
    // figures go with the bar that draws them: a bar alone under the top bar tells nothing.
    m_scroll->setItemEnds([banner = m_bannerSlot, bar = m_bar, quickAdd = m_quickAdd, custom = m_customButton,
                           divider = m_divider, timeline = m_timeline] {
        QList<QWidget*> ends{banner, bar};
        if (quickAdd->pinPrompt())
            ends.append(quickAdd->pinPrompt());
        for (QWidget* chip : quickAdd->chips())
            ends.append(chip);
        ends += {custom, divider, timeline};
        return ends;
    });
    // When the content is taller than the popover (a long translation), these give way in this order after
    // the list has, before the popover grows (on a new day, once it has grown to the screen's room): rules
    // and spacing around the controls, never a text. The small gaps go last, on a screen too small for the
    // rest; what they cannot give the column scrolls to.
    m_gaps = {
        {dividerBox, true, true, 12, 4},          {quickAddBox, true, false, 16, 6}, {heroBox, true, false, 12, 4},
        {m_topBarBox, true, false, 16, 8},        {barBox, true, false, 8, 4},       {customBox, true, false, 8, 4},
        {m_bannerSlot, true, false, bannerGap, 4}};

    // Floats over the end of the list rather than taking a row's room from it; where that would cover more
    // than the list can give up, it takes its own place under the column (placeUndoCard()).
    m_toast = new UndoToast(m_environment.clock, m_environment.makeDeadline(), page);
    m_toast->hide();
    connect(m_toast, &UndoToast::undoRequested, this, [this] { m_model.undoLastAdd(); });
    connect(m_toast, &UndoToast::expired, this, [this] { m_model.setLastAddedLogTimestamp(std::nullopt); });
    // Its box moves when the banner comes or goes; the timeline itself grows and shrinks with its list.
    m_timeline->installEventFilter(this);
    m_timeline->parentWidget()->installEventFilter(this);

    m_ripple = new RippleEffect(rippleAnchorY, page);
    m_ripple->setGeometry(page->rect());
    m_ripple->raise();

    m_blur = new AnimatedBlur(*page, modalBlurRadius);
    // Behind a card the page is a still picture, taken again when what it shows changes; not for what only
    // the cards show (the recent amounts, every drink, the day start).
    for (const auto changes :
         {&PopoverViewModel::todayLogsChanged, &PopoverViewModel::totalMlChanged, &PopoverViewModel::caffeineMgChanged,
          &PopoverViewModel::goalMlChanged, &PopoverViewModel::pinnedPresetsChanged,
          &PopoverViewModel::unitSystemChanged, &PopoverViewModel::lastAddedAmountMlChanged,
          &PopoverViewModel::lastAddedLogTimestampChanged, &PopoverViewModel::showsPermissionBannerChanged,
          &PopoverViewModel::progressChanged})
        connect(&m_model, changes, m_blur, &AnimatedBlur::contentChanged);
    connect(&m_model.settings(), &SettingsStore::changed, m_blur, &AnimatedBlur::contentChanged);
    page->setGeometry(rect());
    page->show();

    // A drink logged while no card could count it down (the hot key before the popover was first opened,
    // or the statistics page in the today page's place) may have run out of undo time meanwhile: it gets
    // no card, as if its card had counted to the end.
    const std::optional<QDateTime> added = m_model.lastAddedLogTimestamp();
    if (added && added->addSecs(UndoToast::windowSeconds) <= m_environment.clock.now())
        m_model.setLastAddedLogTimestamp(std::nullopt);
}

void PopoverRootView::buildStatisticsPage() {
    const auto onBack = [this] { showStatistics(false); };
    QWidget* page =
        m_statisticsFactory ? m_statisticsFactory(m_model, onBack, this) : placeholderStatisticsPage(onBack, this);
    m_page = page;
    m_topBar = nullptr;
    m_topBarBox = nullptr;
    m_scroll = nullptr;
    m_cardPlace = nullptr;
    m_cardDocked = false;
    m_bannerSlot = nullptr;
    m_banner = nullptr;
    m_hero = nullptr;
    m_bar = nullptr;
    m_quickAdd = nullptr;
    m_customButton = nullptr;
    m_divider = nullptr;
    m_timeline = nullptr;
    m_toast = nullptr;
    m_ripple = nullptr;
    m_blur = nullptr;
    m_gaps.clear();
    page->setGeometry(rect());
    page->show();
}

void PopoverRootView::showStatistics(bool shows) {
    if (shows == m_showsStatistics)
        return;
    m_showsStatistics = shows;
    const WidgetTransition transition = pageTransition();
    if (m_page) {
        if (isVisible())
            transition.leave(*m_page);
        m_page->hide();
        m_page->deleteLater();
        // The statistics page's history, charts and formatters are several megabytes of heap, which the C
        // library would otherwise keep once the page has gone.
        if (!shows)
            m_heapTrim->request();
    }
    if (shows)
        buildStatisticsPage();
    else
        buildTodayPage();
    sync();
    if (m_page) {
        if (isVisible())
            transition.enter(*m_page);
        m_page->setFocus();
    }
}

void PopoverRootView::sync() {
    const int height = int(m_model.preferredHeight());
    if (this->height() != height)
        setFixedSize(popoverWidth, height);
    if (m_hero) {
        m_hero->setValues(m_model.totalMl(), m_model.goalMl(), m_model.unitSystem(), m_model.isDayOne());
        m_bar->setFillRatio(m_model.progress());
        m_quickAdd->setPresets(m_model.pinnedPresets(), m_model.unitSystem());
        std::optional<TodayTimelineView::Caffeine> caffeine;
        if (const auto c = m_model.timelineCaffeine())
            caffeine = TodayTimelineView::Caffeine{c->totalMg, c->limitMg};
        m_timeline->setContent(m_model.todayLogs(), m_model.unitSystem(), caffeine);
        const bool showsToast = m_model.lastAddedAmountMl() && m_model.lastAddedLogTimestamp();
        const bool toastChanges = showsToast != m_toast->isVisibleTo(m_page);
        // The picture of a leaving card is taken while it still shows its drink.
        if (toastChanges && !showsToast && isVisible())
            undoCardTransition().leave(*m_toast, m_page);
        m_toast->setContent(m_model.lastAddedAmountMl(), m_model.unitSystem(), m_model.lastAddedLogTimestamp());
        syncBanner();
        fitContent();
        // Back to the popover's height once the content fits again (never below the content's minimum).
        m_page->layout()->activate();
        m_page->setGeometry(rect());
        placeUndoCard();
        if (toastChanges && showsToast && isVisible())
            undoCardTransition().enter(*m_toast);
    }
    syncCustomAmountCard();
    syncStoreFailureNotice();
    applyModalState();
    orderTabStops();
}

void PopoverRootView::orderTabStops() {
    // Not while the page is being built, when some of these are still the last page's.
    const QList<QWidget*> parts{m_topBar, m_quickAdd, m_customButton, m_timeline, m_toast};
    if (!m_page || std::any_of(parts.cbegin(), parts.cend(),
                               [this](QWidget* part) { return !part || !m_page->isAncestorOf(part); }))
        return;
    // The tiles and the banner are made again as the settings change, and a control comes into Tab's order
    // where it was made: each time, they go back to their places. The rows keep their own order after the
    // custom amount button, which they were all made after; the undo card under the list follows the last.
    const auto stopsIn = [](QWidget* part) {
        QList<QWidget*> stops;
        for (QWidget* widget : part->findChildren<QWidget*>())
            if (widget->focusPolicy() & Qt::TabFocus)
                stops.append(widget);
        return stops;
    };
    QList<QWidget*> order = stopsIn(m_topBar);
    // The notice of a failed store shows under the top bar.
    order += stopsIn(m_storeFailureNotice);
    if (m_banner)
        order += stopsIn(m_banner);
    order += stopsIn(m_quickAdd);
    order.append(m_customButton);
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    const QList<TodayTimelineRow*> rows = m_timeline->rows();
    setTabOrder(rows.isEmpty() ? static_cast<QWidget*>(m_customButton) : rows.last(), m_toast->undoButton());
}

void PopoverRootView::syncStoreFailureNotice() {
    const bool shows = m_model.showsStoreFailure();
    const bool wasShown = m_storeFailureNotice->isVisibleTo(this);
    m_storeFailureNotice->setPresented(shows);
    if (!shows) {
        m_storeFailureNotice->hide();
        return;
    }
    // Under the top bar, over the hero, on either page; under the cards, which take the whole popover.
    const int top = m_topBar ? m_topBar->mapTo(this, QPoint(0, m_topBar->height())).y() + 8 : 56;
    const int width = popoverWidth - 32;
    m_storeFailureNotice->setAccessibleName(withoutPhraseMarks(m_storeFailureNotice->messageText()));
    const int height = m_storeFailureNotice->hasHeightForWidth() ? m_storeFailureNotice->heightForWidth(width)
                                                                 : m_storeFailureNotice->sizeHint().height();
    m_storeFailureNotice->setGeometry(16, top, width, height);
    m_storeFailureNotice->show();
    m_storeFailureNotice->raise();
    for (ModalBackdrop* backdrop : {m_customBackdrop.data(), m_editorBackdrop.data()}) {
        if (backdrop)
            backdrop->raise();
    }
    if (!wasShown && isVisible())
        InAppToast::transition().enter(*m_storeFailureNotice);
}

void PopoverRootView::syncBanner() {
    const bool shows = m_model.showsPermissionBanner();
    if (shows && !m_banner) {
        m_banner = new PermissionNoticeBar(PermissionBannerKind::notificationDenied,
                                           [this] { m_model.dismissPermissionBanner(); });
        m_banner->setParent(m_bannerSlot);
        m_bannerSlot->layout()->addWidget(m_banner);
        // At once, not at the layout's next turn: the page is laid out right after this, with its height.
        m_banner->show();
    } else if (!shows && m_banner) {
        m_banner->hide();
        m_banner->deleteLater();
        m_banner = nullptr;
    }
    m_bannerSlot->setVisible(shows);
}

void PopoverRootView::syncCustomAmountCard() {
    const bool shows = m_model.isShowingCustomAmount();
    if (shows && !m_customBackdrop) {
        rememberFocusBeforeCards();
        auto* sheet = new CustomAmountSheet(m_model.customAmountRecents(), m_model.allPresets(), m_model.unitSystem());
        if (m_customDraft)
            sheet->restoreDraft(*m_customDraft);
        connect(sheet, &CustomAmountSheet::submitted, this, &PopoverRootView::submitCustomAmount);
        connect(sheet, &CustomAmountSheet::cancelled, this, [this] { m_model.setShowingCustomAmount(false); });
        m_customBackdrop = new ModalBackdrop(this, sheet);
        m_customBackdrop->setObjectName(QStringLiteral("popover.customamount.backdrop"));
        connect(m_customBackdrop, &ModalBackdrop::tapOutside, this, [this] { m_model.setShowingCustomAmount(false); });
        m_customBackdrop->present();
        if (m_editorBackdrop)
            m_editorBackdrop->raise();
        if (!m_rebuilding)
            WidgetTransition::card().enter(*m_customBackdrop);
        sheet->focusFirstControl();
    } else if (!shows && m_customBackdrop) {
        closeBackdrop(m_customBackdrop);
    }
    m_customDraft.reset();
}

void PopoverRootView::submitCustomAmount(double amountMl, const DrinkChoice& choice) {
    // The card stays up, Add disabled, until the log has finished, whether it succeeded or not.
    const std::optional<DrinkPreset> preset = choice.makePreset(m_model.allPresets(), m_environment.clock);
    PopoverViewModel* model = &m_model;
    guardedThen(m_model.log(preset, LogSource::customAmount, amountMl), model,
                [model](QFuture<void>) { model->setShowingCustomAmount(false); });
}

void PopoverRootView::openEditor(const HydrationLog& log) {
    showEditor(log, nullptr);
}

void PopoverRootView::showEditor(const HydrationLog& log, const LogEntryEditorState* draft) {
    closeEditor();
    rememberFocusBeforeCards();
    m_editingLog = log;
    auto* sheet =
        new LogEntryEditorSheet(LogEntryEditorSheet::Mode::edit(log), m_model.allPresets(), m_model.unitSystem(),
                                m_model.dayStartHour(), m_environment.clock, m_environment.timers);
    if (draft)
        sheet->restoreDraft(*draft);
    const QUuid id = log.id;
    connect(sheet, &LogEntryEditorSheet::saved, this, [this, id](const LogEntryDraft& draft) {
        closeEditor();
        m_model.updateLog(id, draft);
    });
    connect(sheet, &LogEntryEditorSheet::deleted, this, [this, id] {
        closeEditor();
        m_model.deleteLog(id);
    });
    connect(sheet, &LogEntryEditorSheet::cancelled, this, &PopoverRootView::closeEditor);
    m_editorBackdrop = new ModalBackdrop(this, sheet);
    m_editorBackdrop->setObjectName(QStringLiteral("log_editor.backdrop"));
    connect(m_editorBackdrop, &ModalBackdrop::tapOutside, this, &PopoverRootView::closeEditor);
    m_editorBackdrop->present();
    m_editorBackdrop->raise();
    if (!m_rebuilding)
        WidgetTransition::card().enter(*m_editorBackdrop);
    sheet->focusFirstControl();
    applyModalState();
}

void PopoverRootView::closeEditor() {
    m_editingLog.reset();
    if (m_editorBackdrop)
        closeBackdrop(m_editorBackdrop);
    applyModalState();
}

void PopoverRootView::closeBackdrop(QPointer<ModalBackdrop>& backdrop) {
    // The card is gone at once; what leaves the popover is its picture.
    WidgetTransition::card().leave(*backdrop);
    backdrop->hide();
    backdrop->deleteLater();
    backdrop.clear();
}

bool PopoverRootView::isModalShowing() const {
    return m_model.isShowingCustomAmount() || m_editingLog.has_value();
}

void PopoverRootView::rememberFocusBeforeCards() {
    if (!m_customBackdrop && !m_editorBackdrop)
        m_focusBeforeCards = ModalBackdrop::focusInside(m_page);
}

void PopoverRootView::applyModalState() {
    const bool modal = isModalShowing();
    if (m_blur)
        m_blur->setBlurred(modal, !m_rebuilding);
    if (!m_page)
        return;
    // The page behind a card takes no clicks and no keyboard focus.
    m_page->setEnabled(!modal);
    if (modal)
        return;
    ModalBackdrop::returnFocus(m_focusBeforeCards, m_page);
    m_focusBeforeCards.clear();
}

void PopoverRootView::placeUndoCard() {
    if (!m_toast || !m_timeline)
        return;
    const bool shows = m_toast->isShowingCard();
    int covered = 0;
    if (shows) {
        const int height = m_toast->sizeHint().height();
        int top = 0;
        if (m_cardDocked) {
            top = m_cardPlace->y() + undoCardGap;
        } else {
            // Under the list as the column would put it, but never past the popover's lower edge: there it
            // lies over the list's end, the rows it would reach under leave, and the list scrolls on until its
            // last row is above the card.
            const int listBottom = m_timeline->mapTo(m_page, QPoint(0, m_timeline->height())).y();
            // Against the popover's lower edge, not the page's, which may be taller for a moment.
            const int end = std::min(m_page->height(), this->height());
            top = std::min(listBottom + undoCardGap, end - height - undoCardInset);
            covered = std::max(0, listBottom - top + undoCardInset);
        }
        m_toast->setGeometry(16, top, m_page->width() - 32, height);
        m_toast->raise();
        if (m_ripple)
            m_ripple->raise();
    }
    m_toast->setVisible(shows);
    m_timeline->setCoveredEnd(covered);
}

qreal PopoverRootView::blurRadius() const {
    return m_blur ? m_blur->radius() : 0;
}

CustomAmountSheet* PopoverRootView::customAmountSheet() const {
    return m_customBackdrop ? qobject_cast<CustomAmountSheet*>(m_customBackdrop->content()) : nullptr;
}

LogEntryEditorSheet* PopoverRootView::editor() const {
    return m_editorBackdrop ? qobject_cast<LogEntryEditorSheet*>(m_editorBackdrop->content()) : nullptr;
}

void PopoverRootView::changeEvent(QEvent* event) {
    // Now, not later: the switch shows elsewhere at once (the settings window's title), and a click the popover
    // reads next must meet the cards it will keep. A rebuild left for later could fall between a press and its
    // release, and the release would meet a new button that saw no press: the click would be lost.
    if (event->type() == QEvent::LanguageChange)
        rebuild();
    QWidget::changeEvent(event);
}

bool PopoverRootView::eventFilter(QObject* watched, QEvent* event) {
    const bool timelineMoved = m_timeline && (watched == m_timeline || watched == m_timeline->parentWidget());
    if (timelineMoved && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        fitContent();
        placeUndoCard();
    }
    return QWidget::eventFilter(watched, event);
}

void PopoverRootView::setGap(const Gap& gap, int size) {
    auto* box = static_cast<QBoxLayout*>(gap.box->layout());
    QMargins margins = box->contentsMargins();
    if (gap.top)
        margins.setTop(size);
    if (gap.bottom)
        margins.setBottom(size);
    if (margins == box->contentsMargins())
        return;
    box->setContentsMargins(margins);
    gap.box->updateGeometry();
}

void PopoverRootView::fitContent() {
    if (!m_page || !m_timeline || m_fitting)
        return;
    m_fitting = true;
    // A screen too small for the height the parts are laid out for leaves the room below the tray icon only.
    const std::optional<double> limit = m_model.heightLimit();
    const int planned = int(m_model.layoutHeight());
    const int room = limit ? std::min(planned, int(*limit)) : planned;
    // What the page is given: the room, and what the popover grows by beyond it.
    int given = room;
    QWidget* columnBox = m_scroll->widget();
    QLayout* column = columnBox->layout();
    const int cardHeight = m_toast && m_toast->isShowingCard() ? m_toast->sizeHint().height() : 0;
    bool docked = false;
    const auto heightOf = [](QLayout* layout) {
        return layout->hasHeightForWidth() ? layout->totalHeightForWidth(popoverWidth)
                                           : layout->totalSizeHint().height();
    };
    // The list's height changes inside the timeline: what holds it measures afresh, not from what it kept of
    // the last measure.
    const auto remeasureList = [&] {
        WholeRowList* list = m_timeline->list();
        for (QWidget* widget = list ? static_cast<QWidget*>(list) : m_timeline; widget && widget != columnBox;
             widget = widget->parentWidget()) {
            if (widget->layout())
                widget->layout()->invalidate();
            widget->updateGeometry();
        }
        column->invalidate();
    };
    // What the page needs at its width now.
    const auto excess = [&] {
        WholeRowList* list = m_timeline->list();
        remeasureList();
        m_topBarBox->layout()->invalidate();
        int needed = heightOf(m_topBarBox->layout()) + heightOf(column);
        if (cardHeight > 0 && docked) {
            needed += undoCardGap + cardHeight + undoCardInset;
        } else if (cardHeight > 0) {
            // The undo card lies over the list's end, which ends the column, and leaves in sight at least
            // one row, any of them: what the card takes beyond that the page must make room for, as for any
            // other control.
            const int kept = list ? list->tallestRowSpan() : 0;
            const int listHeight = list ? list->height() : 0;
            needed = std::max(needed, needed - listHeight + kept + undoCardInset + cardHeight + undoCardInset);
        }
        return needed - given;
    };
    // As far as the room below the tray icon lets the popover grow.
    const auto grow = [&](int over) {
        given += std::clamp(over, 0, limit ? std::max(0, int(*limit) - given) : over);
        return excess();
    };
    const auto giveWay = [&] {
        given = room;
        for (const Gap& gap : std::as_const(m_gaps))
            setGap(gap, gap.full);
        m_timeline->setListHeightLimit(TodayTimelineView::maxListHeight);
        int over = excess();
        // First the list: rows below its first one leave it (it scrolls to them), down to the height of its
        // tallest row, which it must still show whole when scrolled to.
        if (over > 0 && m_timeline->list()) {
            WholeRowList* list = m_timeline->list();
            m_timeline->setListHeightLimit(std::max(list->tallestRowSpan(), list->minimumHeight() - over));
            over = excess();
        }
        // A new day has no list to give way, only its texts beyond the design (a verdict on two lines):
        // where the screen has room, a popover a few pixels taller keeps the spacing every other state shows.
        if (over > 0 && !m_timeline->list())
            over = grow(over);
        // Then the spacing.
        for (const Gap& gap : std::as_const(m_gaps)) {
            if (over <= 0)
                break;
            const int sides = int(gap.top) + int(gap.bottom);
            setGap(gap, gap.full - std::min(gap.full - gap.least, (over + sides - 1) / sides));
            over = excess();
        }
        // Last, a taller popover.
        if (over > 0)
            over = grow(over);
        return over;
    };
    int over = giveWay();
    // The card over the list's end would cover the heading, the caffeine chip or the custom amount button
    // above a list already down to a row: it takes a place of its own under the column instead, where it
    // stays in sight while the column scrolls.
    if (over > 0 && cardHeight > 0) {
        docked = true;
        over = giveWay();
    }
    m_cardDocked = docked;
    m_cardPlace->setFixedHeight(docked ? undoCardGap + cardHeight + undoCardInset : 0);
    // What is still over, the column scrolls to.
    m_model.setContentOverflow(given - room);
    // The page follows at once, down to the popover's height, and the column in it: a card placed against
    // them reads where they are now, not where the layout's next turn will put them.
    const auto settle = [&] {
        column->activate();
        m_page->layout()->activate();
        m_page->setGeometry(rect());
        QEvent request(QEvent::LayoutRequest);
        QApplication::sendEvent(m_scroll, &request);
    };
    settle();
    // A column that scrolls took the list down to a row, but the view of its end, which the list ends, may
    // leave room under it: there the list shows as many more rows as fit, up to its usual height. Where that
    // view begins stays, so nothing above the list moves.
    if (WholeRowList* list = m_timeline->list()) {
        if (const int spare = m_scroll->roomUnderTheEnd(); spare > 0) {
            m_timeline->setListHeightLimit(std::min(TodayTimelineView::maxListHeight, list->height() + spare));
            remeasureList();
            settle();
        }
    }
    // One indicator at a time: where the column scrolls, its bar tells for the list in it too.
    m_timeline->setListIndicatorShown(m_scroll->verticalScrollBar()->maximum() == 0);
    m_fitting = false;
}

void PopoverRootView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The popover opens at the top of its column, where the tiles are, however far it was scrolled last.
    if (m_scroll)
        m_scroll->verticalScrollBar()->setValue(0);
    // Today's rows are made as the list first shows.
    orderTabStops();
}

void PopoverRootView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (QWidget* child : {m_page.data(), static_cast<QWidget*>(m_customBackdrop.data()),
                           static_cast<QWidget*>(m_editorBackdrop.data())}) {
        if (child)
            child->setGeometry(rect());
    }
    if (m_ripple)
        m_ripple->setGeometry(rect());
    fitContent();
    placeUndoCard();
}

void PopoverRootView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), PopoverStyle::color(Color::background));
}

} // namespace Nerlo

#include "moc_PopoverRootView.cpp"
