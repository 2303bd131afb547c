#include "StatisticsView.h"

#include "DayDetailView.h"
#include "StatisticsColors.h"
#include "StatisticsControls.h"
#include "StatisticsTabBar.h"
#include "StatisticsTabs.h"
#include "TodayTab.h"
#include "app/interface/formatting/FormatterCache.h"
#include "app/interface/widgets/AnimatedBlur.h"
#include "app/interface/widgets/ModalBackdrop.h"
#include "app/interface/widgets/Painting.h"
#include "app/interface/widgets/PlainButton.h"
#include "app/interface/widgets/WholeItemScrollArea.h"
#include "app/interface/widgets/WidgetTransition.h"
#include "app/statistics/model/StatisticsViewModel.h"
#include "app/today/model/PopoverViewModel.h"
#include "app/today/views/LogEntryEditorSheet.h"
#include "platform/core/LocalizedBundle.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Nerlo {

namespace {

// The tabs scroll vertically, with the theme's thin scroll bar while they are taller than the page, so a
// mouse user sees that more follows. The bar lies in the tab's side padding: the cards end where the tab bar
// ends, whether the tab scrolls or not. They scroll by the tab's items, as the popover's column does, so that at
// rest the page's lower edge cuts no card or line of text, nor does the tab bar but at the tab's end, which rests
// with its last item at the page's lower edge rather than leave room empty under it. The page's background shows
// through.
template <typename Tab> QScrollArea* scrolling(Tab* tab) {
    auto* scroll = new WholeItemScrollArea;
    // Nothing in a tab takes the room its end would leave empty.
    scroll->setEnd(WholeItemScrollArea::End::atTheLastItem);
    scroll->setFocusPolicy(Qt::NoFocus);
    // As wide as the page, whatever its parts would like: they shrink or elide within it.
    tab->setMinimumWidth(1);
    scroll->setWidget(tab);
    scroll->setItemEnds([tab] { return tab->itemEnds(); });
    Painting::makeClear(scroll);
    return scroll;
}

} // namespace

StatisticsView::StatisticsView(PopoverViewModel& popover, std::unique_ptr<StatisticsViewModel> model,
                               std::function<void()> onBack, TimerFactory& timers, QWidget* parent)
    : QWidget(parent), m_popover(popover), m_model(std::move(model)), m_onBack(std::move(onBack)), m_timers(timers),
      m_content(new QWidget(this)), m_blur(new AnimatedBlur(*m_content, editorBlurRadius)), m_pages(new QStackedWidget),
      m_back(makeStatisticsBackButton(QStringLiteral("statistics.back"))), m_tabBar(new StatisticsTabBar),
      m_tabStack(new QStackedWidget), m_detail(new DayDetailView) {
    StatisticsAccessibility::install();
    setObjectName(QStringLiteral("statistics.root"));
    auto* contentLayout = new QVBoxLayout(m_content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addWidget(m_pages);

    auto* tabsPage = new QWidget;
    auto* column = new QVBoxLayout(tabsPage);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget;
    header->setFixedHeight(36);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 0, 16, 0);
    headerRow->setSpacing(8);
    headerRow->addWidget(m_back);
    auto* title = new ShrinkingLabel(NerloFont::sectionTitle, ColorToken::TextPrimary, 0.8);
    title->setObjectName(QStringLiteral("statistics.title"));
    title->setText(localizedString(QStringLiteral("statistics.title")));
    m_title = title;
    headerRow->addWidget(title, 1);
    headerRow->addSpacing(8);
    column->addSpacing(12);
    column->addWidget(header);
    column->addSpacing(8);

    auto* tabBarRow = new QHBoxLayout;
    tabBarRow->setContentsMargins(16, 4, 16, 0);
    tabBarRow->addWidget(m_tabBar);
    column->addLayout(tabBarRow);
    column->addSpacing(12);
    column->addWidget(m_tabStack, 1);

    m_pages->addWidget(tabsPage);
    m_pages->addWidget(m_detail);

    buildTabs();

    connect(m_back, &QAbstractButton::clicked, this, [this] {
        if (m_onBack)
            m_onBack();
    });
    connect(m_tabBar, &StatisticsTabBar::selectionChanged, this, &StatisticsView::setSelectedTab);
    connect(m_detail, &DayDetailView::backRequested, this, [this] { m_model->closeDayDetail(); });
    connect(m_detail, &DayDetailView::entrySelected, this,
            [this](const HydrationLog& log) { openEditor(LogEntryEditorMode::edit(log)); });
    connect(m_detail, &DayDetailView::addRequested, this, [this] {
        if (const std::optional<QString>& day = m_model->detailDayKey())
            openEditor(LogEntryEditorMode::add(*day));
    });
    connect(m_model.get(), &StatisticsViewModel::detailChanged, this, &StatisticsView::syncDetail);
    connect(&m_popover, &PopoverViewModel::goalMlChanged, this, [this] {
        syncGoal();
        syncDetail();
    });
    connect(&m_popover, &PopoverViewModel::unitSystemChanged, this, [this] {
        buildTabs();
        syncDetail();
    });
    connect(&Theme::shared(), &Theme::themeChanged, this, qOverload<>(&QWidget::update));
    // Behind the editor the page is a still picture, taken again when what it shows changes.
    for (const auto changes :
         {&StatisticsViewModel::refreshed, &StatisticsViewModel::todayLogsChanged, &StatisticsViewModel::detailChanged})
        connect(m_model.get(), changes, m_blur, &AnimatedBlur::contentChanged);
    syncDetail();
}

StatisticsView::~StatisticsView() {
    // The views hold the model by reference: they go first.
    delete m_editorBackdrop.data();
    delete m_content;
    // The page's dates in words are for the page alone; the today page and the tray need none of them.
    FormatterCache::shared().releaseDateFormatters();
}

void StatisticsView::buildTabs() {
    while (m_tabStack->count() > 0) {
        QWidget* old = m_tabStack->widget(0);
        m_tabStack->removeWidget(old);
        old->deleteLater();
    }
    const UnitSystem unit = m_popover.unitSystem();
    m_today = new TodayTab(*m_model, unit);
    m_week = new WeekTab(*m_model, unit);
    m_month = new MonthTab(*m_model, unit);
    m_year = new YearTab(*m_model, unit);
    connect(m_today, &TodayTab::entrySelected, this,
            [this](const HydrationLog& log) { openEditor(LogEntryEditorMode::edit(log)); });
    connect(m_today, &TodayTab::addRequested, this, [this] { openEditor(LogEntryEditorMode::add(todayKey())); });
    const auto openDay = [this](const QString& dayKey) { m_model->openDayDetail(dayKey); };
    connect(m_week, &WeekTab::daySelected, this, openDay);
    connect(m_month, &MonthTab::daySelected, this, openDay);
    m_tabStack->addWidget(scrolling(m_today));
    m_tabStack->addWidget(scrolling(m_week));
    m_tabStack->addWidget(scrolling(m_month));
    m_tabStack->addWidget(scrolling(m_year));
    m_tabStack->setCurrentIndex(int(m_selectedTab));
    syncGoal();
}

void StatisticsView::syncGoal() {
    const double goal = m_popover.goalMl();
    m_today->setGoalMl(goal);
    m_month->setTodayGoalMl(goal);
    m_year->setTodayGoalMl(goal);
}

void StatisticsView::setSelectedTab(StatisticsTab tab) {
    if (tab == m_selectedTab)
        return;
    m_selectedTab = tab;
    m_tabBar->setSelection(tab);
    m_tabStack->setCurrentIndex(int(tab));
    m_model->refresh();
}

bool StatisticsView::showsDayDetail() const {
    return m_pages->currentWidget() == m_detail;
}

void StatisticsView::syncDetail() {
    const std::optional<QString>& day = m_model->detailDayKey();
    if (day) {
        const std::optional<DailySummary>& summary = m_model->detailSummary();
        m_detail->setContent(*day, m_model->detailLogs(), summary ? summary->goalMl : m_popover.goalMl(),
                             m_popover.unitSystem());
        if (!showsDayDetail()) {
            // Opened from the keyboard: the keyboard goes on from the detail's back button, and returns.
            m_focusBeforeDetail = ModalBackdrop::focusInside(m_pages);
            m_pages->setCurrentWidget(m_detail);
            if (m_focusBeforeDetail)
                m_detail->backButton()->setFocus(Qt::TabFocusReason);
        }
    } else if (showsDayDetail()) {
        const bool hadFocus = ModalBackdrop::focusInside(m_detail) != nullptr;
        m_pages->setCurrentIndex(0);
        if (hadFocus && m_focusBeforeDetail)
            m_focusBeforeDetail->setFocus(Qt::TabFocusReason);
        m_focusBeforeDetail.clear();
    }
}

QString StatisticsView::todayKey() const {
    return m_model->todayKey();
}

void StatisticsView::openEditor(const LogEntryEditorMode& mode) {
    showEditor(mode, nullptr);
}

void StatisticsView::showEditor(const LogEntryEditorMode& mode, const LogEntryEditorState* draft) {
    closeEditor();
    m_focusBeforeEditor = ModalBackdrop::focusInside(m_content);
    m_editorMode = mode;
    auto* sheet = new LogEntryEditorSheet(mode, m_popover.allPresets(), m_popover.unitSystem(), m_model->dayStartHour(),
                                          m_popover.clock(), m_timers);
    if (draft)
        sheet->restoreDraft(*draft);
    // Each callback acts on the mode the editor was opened with.
    connect(sheet, &LogEntryEditorSheet::saved, this, [this, mode](const LogEntryDraft& draft) {
        closeEditor();
        saveFromEditor(mode, draft);
    });
    connect(sheet, &LogEntryEditorSheet::deleted, this, [this, mode] {
        closeEditor();
        deleteFromEditor(mode);
    });
    connect(sheet, &LogEntryEditorSheet::cancelled, this, &StatisticsView::closeEditor);
    m_editorBackdrop = new ModalBackdrop(this, sheet);
    m_editorBackdrop->setObjectName(QStringLiteral("statistics.editor.backdrop"));
    connect(m_editorBackdrop, &ModalBackdrop::tapOutside, this, &StatisticsView::closeEditor);
    // An editor built again for a language stands where the old one stood, over a page still blurred.
    m_blur->setBlurred(true, !draft);
    // The page behind the card takes no clicks and no keyboard focus.
    m_content->setEnabled(false);
    m_editorBackdrop->present();
    if (!draft)
        WidgetTransition::card().enter(*m_editorBackdrop);
    sheet->focusFirstControl();
}

void StatisticsView::closeEditor() {
    if (!m_editorMode && !m_editorBackdrop)
        return;
    m_editorMode.reset();
    if (m_editorBackdrop) {
        // The card is gone at once; what leaves the page is its picture.
        WidgetTransition::card().leave(*m_editorBackdrop);
        m_editorBackdrop->hide();
        m_editorBackdrop->deleteLater();
        m_editorBackdrop.clear();
    }
    m_blur->setBlurred(false);
    m_content->setEnabled(true);
    ModalBackdrop::returnFocus(m_focusBeforeEditor, m_content);
    m_focusBeforeEditor.clear();
}

void StatisticsView::saveFromEditor(const LogEntryEditorMode& mode, const LogEntryDraft& draft) {
    // The lists follow through the store's save notification; a failed write is logged by the model.
    if (const HydrationLog* log = mode.log())
        m_model->updateEntry(log->id, draft.amountMl, draft.drink, draft.timestamp);
    else
        m_model->addEntry(draft.amountMl, draft.drink, draft.timestamp);
}

void StatisticsView::deleteFromEditor(const LogEntryEditorMode& mode) {
    if (const HydrationLog* log = mode.log())
        m_model->deleteEntry(log->id);
}

LogEntryEditorSheet* StatisticsView::editor() const {
    return m_editorBackdrop ? qobject_cast<LogEntryEditorSheet*>(m_editorBackdrop->content()) : nullptr;
}

void StatisticsView::changeEvent(QEvent* event) {
    // After the language change has reached every child, the old ones among them.
    if (event->type() == QEvent::LanguageChange)
        QMetaObject::invokeMethod(this, &StatisticsView::retranslate, Qt::QueuedConnection);
    QWidget::changeEvent(event);
}

void StatisticsView::retranslate() {
    m_title->setText(localizedString(QStringLiteral("statistics.title")));
    // The tabs are built again over the same model, so the tab, its month or year and the open day stay.
    buildTabs();
    if (m_editorMode) {
        const LogEntryEditorMode mode = *m_editorMode;
        std::optional<LogEntryEditorState> draft;
        if (LogEntryEditorSheet* sheet = editor())
            draft.emplace(sheet->state());
        // Gone at once and in its place again at once: nothing moves.
        if (m_editorBackdrop) {
            m_editorBackdrop->hide();
            m_editorBackdrop->deleteLater();
            m_editorBackdrop.clear();
        }
        m_editorMode.reset();
        const QPointer<QWidget> focusBefore = m_focusBeforeEditor;
        showEditor(mode, draft ? &*draft : nullptr);
        m_focusBeforeEditor = focusBefore;
    }
    m_blur->contentChanged();
}

qreal StatisticsView::blurRadius() const {
    return m_blur->radius();
}

void StatisticsView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Theme::color(ColorToken::Background));
}

void StatisticsView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_content->setGeometry(rect());
}

} // namespace Nerlo

#include "moc_StatisticsView.cpp"
