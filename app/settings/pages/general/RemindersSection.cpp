/*
 * Builds the Reminders settings page: two mode tiles above a picture of the reminder banner, the
 * interval slider, quiet-hour pickers with an error line, and two pause switches. Each control the
 * user touches calls a RemindersSectionModel setter directly. The model's settingsChanged signal
 * runs refresh, which rewrites every control from the model with that control's signals blocked,
 * so those writes never come back as edits. previewChanged updates only the banner picture. On a
 * language change the page renames itself at once and renames the time pickers one event-loop turn
 * later.
 */
#include "RemindersSection.h"

#include "IntervalSlider.h"
#include "ReminderNotificationPreview.h"
#include "app/interface/widgets/Painting.h"
#include "app/interface/widgets/TimePickerControl.h"
#include "app/interface/widgets/TokenLabel.h"
#include "app/records/store/SettingsStore.h"
#include "app/services/hydration/ReminderEngine.h"
#include "app/settings/controls/SettingsCard.h"
#include "app/settings/controls/SettingsChoiceTile.h"
#include "app/settings/controls/SettingsGroup.h"
#include "app/settings/controls/SettingsLabel.h"
#include "app/settings/controls/SettingsRow.h"
#include "app/settings/controls/SettingsSwitch.h"
#include "app/settings/models/RemindersSectionModel.h"
#include "app/settings/models/SettingsWindowControlling.h"
#include "platform/core/Clock.h"
#include "platform/core/LocalizedBundle.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QTimer>

namespace Nerlo {

namespace {

// A mode tile's data: the mode it picks, the localization keys of its title and description, and
// whether it carries the recommended badge.
struct ModeOption {
    ReminderMode value;
    const char* titleKey;
    const char* descriptionKey;
    bool isRecommended;
};

// The tiles appear left to right in this order, and only the notification mode gets the badge.
constexpr std::array<ModeOption, 2> modeOptions{{
    {ReminderMode::notification, "settings.reminders.mode.notification_label",
     "settings.reminders.mode.notification_description", true},
    {ReminderMode::silent, "settings.reminders.mode.silent_label", "settings.reminders.mode.silent_description", false},
}};

// The "recommended" capsule beside a mode's title.
class RecommendedBadge : public SettingsLabel {
public:
    explicit RecommendedBadge(QWidget* parent)
        : SettingsLabel(QStringLiteral("settings.reminders.mode.hybrid_recommended"), NerloFont::micro,
                        ColorToken::TextSecondary, parent) {
        // The margins are the capsule's padding around the text; the fixed size policy keeps the
        // capsule at its hint instead of stretching in the row.
        setContentsMargins(8, 2, 8, 2);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    // The capsule is painted inside its own scope so this QPainter is finished before the label's
    // paintEvent opens another painter on the same widget. A radius of half the height gives fully
    // round ends.
    void paintEvent(QPaintEvent* event) override {
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillPath(Painting::roundedRect(QRectF(rect()), height() / 2.0),
                             Theme::color(ColorToken::SurfaceMuted));
        }
        SettingsLabel::paintEvent(event);
    }
};

// A mode's title with its badge: side by side when both fit the tile's width, else the badge under it.
class TitleLine : public QWidget {
public:
    // The layout starts side by side. Only a recommended option builds a badge, so m_badge stays
    // null otherwise and resizeEvent leaves the layout alone. The trailing stretch keeps title and
    // badge packed to the left.
    TitleLine(const ModeOption& option, QWidget* parent)
        : QWidget(parent), m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this)),
          m_title(new SettingsLabel(QString::fromLatin1(option.titleKey), NerloFont::bodyStrong,
                                    ColorToken::TextPrimary, this)) {
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->setSpacing(8);
        m_layout->addWidget(m_title, 0, Qt::AlignLeft | Qt::AlignVCenter);
        if (option.isRecommended) {
            m_badge = new RecommendedBadge(this);
            m_layout->addWidget(m_badge, 0, Qt::AlignLeft | Qt::AlignVCenter);
        }
        m_layout->addStretch();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (!m_badge)
            return;
        // The 8 is the side-by-side spacing. For example, a 120 px title and a 90 px badge need
        // 218 px, so at width 210 they stack and at width 220 they sit in one row.
        const bool fits = m_title->sizeHint().width() + 8 + m_badge->sizeHint().width() <= width();
        const auto direction = fits ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        // Direction and spacing change only when the fit result changes, so a resize that keeps
        // the same arrangement does not relayout; stacked lines use the tighter spacing of 4.
        if (m_layout->direction() != direction) {
            m_layout->setDirection(direction);
            m_layout->setSpacing(fits ? 8 : 4);
        }
    }

private:
    QBoxLayout* m_layout;
    SettingsLabel* m_title;
    RecommendedBadge* m_badge = nullptr;
};

// Makes a switch with the given key as its object name and no parent.
SettingsSwitch* makeSwitch(const char* objectName) {
    auto* toggle = new SettingsSwitch;
    toggle->setObjectName(QString::fromLatin1(objectName));
    return toggle;
}

} // namespace

RemindersSection::RemindersSection(SettingsStore& settings, ReminderEngine* reminderEngine,
                                   DrinkPresetRepository* presetRepository, UserProfileRepository* profileRepository,
                                   QWidget* parent)
    : SettingsSectionScaffold(QStringLiteral("settings.reminders.title"), QStringLiteral("settings.reminders.caption"),
                              QStringLiteral("settings.reminders.root"), 24, parent),
      m_model(new RemindersSectionModel(settings, reminderEngine, presetRepository, profileRepository, this)) {
    // The scrolling page takes focus for the keyboard's scrolling: it goes by the page's title.
    setAccessibleName(localizedString(QStringLiteral("settings.reminders.title")));

    // How reminders arrive.
    auto* modeGroup = new SettingsGroup(QStringLiteral("settings.reminders.mode_section"));
    // The strip takes the group's title as its accessible name, so the tiles are announced as one
    // named set.
    auto* strip = new QWidget(modeGroup);
    strip->setObjectName(QStringLiteral("settings.reminders.mode"));
    strip->setAccessibleName(modeGroup->title()->text());
    auto* tiles = new QHBoxLayout(strip);
    tiles->setContentsMargins(0, 0, 0, 0);
    tiles->setSpacing(8);
    for (const ModeOption& option : modeOptions) {
        auto* tile = new SettingsChoiceTile(strip);
        // Each tile's object name is the prefix plus the mode's stored text, giving one distinct
        // name per mode.
        tile->setObjectName(QStringLiteral("settings.reminders.mode.") + toStoredText(option.value));
        tile->contentLayout()->setSpacing(6);
        tile->contentLayout()->addWidget(new TitleLine(option, tile));
        auto* description = new SettingsLabel(QString::fromLatin1(option.descriptionKey), NerloFont::caption,
                                              ColorToken::TextSecondary, tile);
        description->setWrapping();
        tile->contentLayout()->addWidget(description);
        // The mode is captured by value for each loop pass. The click only asks the model to
        // change mode; the tile's selected look is set by refresh from the model's mode, not here.
        connect(tile, &SettingsChoiceTile::clicked, m_model,
                [this, mode = option.value] { m_model->chooseMode(mode); });
        // A stretch of 1 for every tile splits the strip's width evenly between them.
        tiles->addWidget(tile, 1);
        // Keyed by mode so that refresh and modeTile can find each tile.
        m_modeTiles.insert(option.value, tile);
    }
    modeGroup->addContent(strip);
    // The preview is created without a parent; the layout below places it in previewSpace, and the
    // 4 px top margin separates it from the tiles.
    m_preview = new ReminderNotificationPreview;
    auto* previewSpace = new QWidget(modeGroup);
    auto* previewLayout = new QVBoxLayout(previewSpace);
    previewLayout->setContentsMargins(0, 4, 0, 0);
    previewLayout->addWidget(m_preview);
    modeGroup->addContent(previewSpace);
    addContent(modeGroup);

    // When.
    auto* whenGroup = new SettingsGroup(QStringLiteral("settings.reminders.when_heading"));
    auto* whenCard = new SettingsCard(whenGroup);
    // The slider sits inside a padded holder so it keeps 16 px horizontal and 12 px vertical
    // insets inside the card row.
    m_interval = new IntervalSlider;
    auto* intervalSpace = new QWidget;
    auto* intervalLayout = new QVBoxLayout(intervalSpace);
    intervalLayout->setContentsMargins(16, 12, 16, 12);
    intervalLayout->addWidget(m_interval);
    whenCard->addRow(intervalSpace);
    m_quietStart = new TimePickerControl;
    m_quietStart->setObjectName(QStringLiteral("settings.reminders.quiet_start"));
    m_quietEnd = new TimePickerControl;
    m_quietEnd->setObjectName(QStringLiteral("settings.reminders.quiet_end"));
    auto* quietPickers = new QWidget;
    auto* pickersLayout = new QHBoxLayout(quietPickers);
    pickersLayout->setContentsMargins(0, 0, 0, 0);
    pickersLayout->setSpacing(8);
    pickersLayout->addWidget(m_quietStart);
    // The arrow only sits between the two pickers; its accessible name is cleared so it is not
    // read aloud.
    auto* arrow = new TokenLabel(NerloFont{12, QFont::DemiBold}, ColorToken::TextTertiary, quietPickers);
    arrow->setText(QStringLiteral("→"));
    arrow->setAccessibleName(QString());
    pickersLayout->addWidget(arrow);
    pickersLayout->addWidget(m_quietEnd);
    // The pickers carry their own names; the row would otherwise name their box after itself.
    quietPickers->setAccessibleName(localizedString(QStringLiteral("settings.reminders.quiet_hours_label")));
    whenCard->addRow(new SettingsRow(QStringLiteral("settings.reminders.quiet_hours_label"),
                                     QStringLiteral("settings.reminders.quiet_hours_caption"), quietPickers));
    whenGroup->addContent(whenCard);
    // The label's text is always the equal-hours message; refresh shows it only when start and end
    // are the same minute.
    m_quietError = new SettingsLabel(QStringLiteral("settings.reminders.quiet_hours_error_equal"), NerloFont::caption,
                                     ColorToken::Danger, whenGroup);
    m_quietError->setObjectName(QStringLiteral("settings.reminders.quiet_hours_error"));
    // The member is declared as a TokenLabel but built as a SettingsLabel; the cast reaches
    // setWrapping, which belongs to SettingsLabel.
    static_cast<SettingsLabel*>(m_quietError)->setWrapping();
    whenGroup->addContent(m_quietError);
    addContent(whenGroup);

    // What holds them.
    auto* holdGroup = new SettingsGroup(QStringLiteral("settings.reminders.interruptions_label"));
    auto* holdCard = new SettingsCard(holdGroup);
    m_pauseCalls = makeSwitch("settings.reminders.pause_calls");
    m_pauseFullscreen = makeSwitch("settings.reminders.pause_fullscreen");
    holdCard->addRow(new SettingsRow(QStringLiteral("settings.reminders.pause_calls_label"),
                                     QStringLiteral("settings.reminders.pause_calls_caption"), m_pauseCalls));
    holdCard->addRow(new SettingsRow(QStringLiteral("settings.reminders.pause_fullscreen_label"),
                                     QStringLiteral("settings.reminders.pause_fullscreen_caption"), m_pauseFullscreen));
    holdGroup->addContent(holdCard);
    addContent(holdGroup);

    // This runs after both pickers exist; changeEvent runs it again, deferred, after a language
    // change.
    nameQuietPickers();

    // Only what the user does writes.
    connect(m_interval, &IntervalSlider::minutesEdited, m_model, &RemindersSectionModel::setIntervalMinutes);
    // The zone is read once here; both lambdas turn the picked date-time into a minute of the day
    // in that zone before passing it to the model.
    const QTimeZone zone = processTimeZone();
    connect(m_quietStart, &TimePickerControl::dateTimeEdited, m_model, [this, zone](const QDateTime& date) {
        m_model->setQuietHoursStart(RemindersSectionModel::minutesOfDay(date, zone));
    });
    connect(m_quietEnd, &TimePickerControl::dateTimeEdited, m_model, [this, zone](const QDateTime& date) {
        m_model->setQuietHoursEnd(RemindersSectionModel::minutesOfDay(date, zone));
    });
    connect(m_pauseCalls, &SettingsSwitch::clicked, m_model, &RemindersSectionModel::setPauseDuringCalls);
    connect(m_pauseFullscreen, &SettingsSwitch::clicked, m_model, &RemindersSectionModel::setPauseWhenFullscreen);

    // Every store change re-reads all controls, while preview changes touch only the banner
    // picture.
    connect(m_model, &RemindersSectionModel::settingsChanged, this, &RemindersSection::refresh);
    connect(m_model, &RemindersSectionModel::previewChanged, this, &RemindersSection::showPreview);
    // Controls show the model's values before the model's appear call.
    refresh();
    m_model->appear();
}

// Rewrites every control from the model. It runs once from the constructor and again on each
// settingsChanged.
void RemindersSection::refresh() {
    const ReminderMode mode = m_model->mode();
    // Exactly the tile whose key equals the model's mode is marked selected; every other tile is
    // cleared.
    for (auto it = m_modeTiles.cbegin(); it != m_modeTiles.cend(); ++it)
        it.value()->setSelected(it.key() == mode);
    showPreview();

    m_interval->setMinutes(m_model->intervalMinutes());

    const QTimeZone zone = processTimeZone();
    const QDateTime now = QDateTime::currentDateTime();
    // When start equals end, both pickers are marked invalid and the error line shows; otherwise
    // both marks and the line are cleared.
    const bool equal = m_model->quietHoursEqual();
    for (auto [picker, minutes] :
         {std::pair(m_quietStart, m_model->quietHoursStart()), std::pair(m_quietEnd, m_model->quietHoursEnd())}) {
        // Signals stay blocked while the picker is written, so setDateTime does not fire
        // dateTimeEdited back into the model.
        const QSignalBlocker quiet(picker);
        // Left as it is when it already shows that minute, so a picker the user is editing keeps its day.
        if (!picker->dateTime().isValid() || RemindersSectionModel::minutesOfDay(picker->dateTime(), zone) != minutes)
            picker->setDateTime(RemindersSectionModel::dateFromMinutes(minutes, now, zone));
        picker->setInvalid(equal);
    }
    m_quietError->setVisible(equal);

    // Both switches are set with their signals blocked, so writing the stored state sends nothing
    // the model could take for the user's change.
    for (auto [toggle, on] : {std::pair(m_pauseCalls, m_model->pauseDuringCalls()),
                              std::pair(m_pauseFullscreen, m_model->pauseWhenFullscreen())}) {
        const QSignalBlocker quiet(toggle);
        toggle->setChecked(on);
    }
}

// Feeds the banner picture its fade and the first chip's text, both taken from the model. It runs
// from refresh, on previewChanged and on a language change.
void RemindersSection::showPreview() {
    m_preview->setOpacity(m_model->previewOpacity());
    m_preview->setLogTitle(m_model->previewLogTitle());
}

// Each picker and its inner editor get the same localized name, so either one is announced the
// same way.
void RemindersSection::nameQuietPickers() {
    for (auto [picker, key] : {std::pair(m_quietStart, "settings.reminders.start_time_label"),
                               std::pair(m_quietEnd, "settings.reminders.end_time_label")}) {
        const QString name = localizedString(QString::fromLatin1(key));
        picker->setAccessibleName(name);
        picker->editor()->setAccessibleName(name);
    }
}

// The base class handles the event first. On a language change the page name and the banner title
// are read again in the new language.
void RemindersSection::changeEvent(QEvent* event) {
    SettingsSectionScaffold::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        setAccessibleName(localizedString(QStringLiteral("settings.reminders.title")));
        showPreview();
        // The pickers rename their editors when the change reaches them, after this page.
        QTimer::singleShot(0, this, &RemindersSection::nameQuietPickers);
    }
}

// qobject_cast gives null when the engine is missing or of another type; the page accepts a null
// engine.
QWidget* makeRemindersSection(const SettingsDependencies& dependencies) {
    return new RemindersSection(dependencies.services.settings,
                                qobject_cast<ReminderEngine*>(dependencies.reminderEngine),
                                &dependencies.services.presetRepository, &dependencies.services.profileRepository);
}

} // namespace Nerlo

#include "moc_RemindersSection.cpp"
