/*
 * Builds the General settings page: the shared look group, three tiles that pick the menu-bar text
 * mode with a sample preview each, and an hour picker for the day's start with its error line. The
 * tiles write the mode straight to the store and are reselected from it on each store change. The
 * day start goes through the model, whose signals redraw the picker, the error and the samples.
 * When there is a tray item, it decides which caption explains where the text appears. The model
 * is bootstrapped only after every connection exists and every part has been drawn once.
 */
#include "GeneralSection.h"

#include "GeneralLookGroup.h"
#include "LocalizationController.h"
#include "MenuBarStripPreview.h"
#include "app/interface/formatting/Formatting.h"
#include "app/interface/widgets/Theme.h"
#include "app/interface/widgets/TimePickerControl.h"
#include "app/interface/widgets/TokenLabel.h"
#include "app/records/store/SettingsStore.h"
#include "app/settings/controls/SettingsCard.h"
#include "app/settings/controls/SettingsChoiceTile.h"
#include "app/settings/controls/SettingsGroup.h"
#include "app/settings/controls/SettingsLabel.h"
#include "app/settings/controls/SettingsRow.h"
#include "app/settings/models/SettingsWindowControlling.h"
#include "platform/core/LocalizedBundle.h"
#include "platform/tray/StatusItem.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace Nerlo {

namespace {

// This array also sets the tiles' order from left to right.
constexpr std::array<MenuBarTextMode, 3> modes{MenuBarTextMode::off, MenuBarTextMode::amount, MenuBarTextMode::percent};

// Off uses a menubar_text key; amount and percent use menubar_tile keys.
QString labelKey(MenuBarTextMode mode) {
    switch (mode) {
    case MenuBarTextMode::off:
        return QStringLiteral("settings.general.menubar_text.off");
    case MenuBarTextMode::amount:
        return QStringLiteral("settings.general.menubar_tile.amount");
    case MenuBarTextMode::percent:
        return QStringLiteral("settings.general.menubar_tile.percent");
    }
    return {};
}

} // namespace

// The model receives these two callbacks, so theme and language choices reach the running app's
// shared Theme and LocalizationController at once.
LookEffects liveLookEffects() {
    return {[](const QString& preference) { Theme::shared().setPreference(preference); },
            [](const QString& code) { LocalizationController::shared().setLanguage(code); }};
}

std::optional<QString> GeneralSection::sampleText(MenuBarTextMode mode, UnitSystem unit) {
    switch (mode) {
    case MenuBarTextMode::off:
        return std::nullopt;
    case MenuBarTextMode::amount:
        return formatCompactVolume(1300, unit);
    case MenuBarTextMode::percent:
        return formatPercent(0.58);
    }
    return std::nullopt;
}

GeneralSection::GeneralSection(SettingsStore& settings, std::unique_ptr<GeneralSectionViewModel> model,
                               StatusItem* trayItem, QWidget* parent)
    : SettingsSectionScaffold(QStringLiteral("settings.tab.general"), QStringLiteral("settings.tab.general.caption"),
                              QStringLiteral("settings.general.root"), 24, parent),
      m_settings(settings), m_model(model.release()), m_trayItem(trayItem) {
    // The model is released from the unique_ptr and given this page as parent, so Qt deletes it
    // with the page; m_model is a raw pointer from here on.
    m_model->setParent(this);
    // The scrolling page takes focus for the keyboard's scrolling: it goes by the page's title.
    setAccessibleName(localizedString(QStringLiteral("settings.tab.general")));

    m_lookGroup = new GeneralLookGroup(QStringLiteral("settings.general"), settings, *m_model);
    addContent(m_lookGroup);

    auto* textGroup = new SettingsGroup(QStringLiteral("settings.general.menubar_text_label"),
                                        QStringLiteral("settings.general.menubar_text_caption"));
    auto* strip = new QWidget(textGroup);
    strip->setObjectName(QStringLiteral("settings.general.menubar_text"));
    // The strip takes the group title as its accessible name, so the tile row is announced as one
    // choice.
    strip->setAccessibleName(textGroup->title()->text());
    auto* tiles = new QHBoxLayout(strip);
    tiles->setContentsMargins(0, 0, 0, 0);
    tiles->setSpacing(8);
    for (const MenuBarTextMode mode : modes) {
        auto* tile = new SettingsChoiceTile(strip);
        // Each tile's name ends with the mode's stored text, which keeps the three names distinct.
        tile->setObjectName(QStringLiteral("settings.general.menubar_text.") + toStoredText(mode));
        tile->contentLayout()->setSpacing(8);
        auto* preview = new MenuBarStripPreview(std::nullopt, tile);
        auto* label =
            new SettingsLabel(labelKey(mode), NerloFont::settingsControlEmphasis, ColorToken::TextPrimary, tile);
        label->setWrapping();
        tile->contentLayout()->addWidget(preview);
        tile->contentLayout()->addWidget(label);
        // A click only writes the store. The tile appears selected once the store's changed signal
        // runs refresh.
        connect(tile, &SettingsChoiceTile::clicked, this, [this, mode] { m_settings.setMenuBarTextMode(mode); });
        // A stretch of 1 each makes the three tiles share the width equally.
        tiles->addWidget(tile, 1);
        m_tiles.insert(mode, tile);
        m_previews.insert(mode, preview);
    }
    textGroup->addContent(strip);
    m_textCaption = textGroup->footnote();
    addContent(textGroup);

    auto* dayGroup = new SettingsGroup(QStringLiteral("settings.general.group.day"));
    auto* dayCard = new SettingsCard(dayGroup);
    m_dayStart = new TimePickerControl;
    m_dayStart->setObjectName(QStringLiteral("settings.general.day_start"));
    // The picker is limited to the hour range 3 to 6.
    m_dayStart->setAllowedHourRange(std::pair(3, 6));
    // Only the hour is stored.
    m_dayStart->setWholeHours(true);
    dayCard->addRow(new SettingsRow(QStringLiteral("settings.general.day_start_label"),
                                    QStringLiteral("settings.general.day_start_caption"), m_dayStart));
    dayGroup->addContent(dayCard);
    m_dayStartError = new TokenLabel(NerloFont::caption, ColorToken::Danger, dayGroup);
    m_dayStartError->setObjectName(QStringLiteral("settings.general.day_start_error"));
    m_dayStartError->setWordWrap(true);
    dayGroup->addContent(m_dayStartError);
    addContent(dayGroup);

    // Edits go to the model, and its dayStartDateChanged comes back through showDayStart.
    connect(m_dayStart, &TimePickerControl::dateTimeEdited, m_model, &GeneralSectionViewModel::setDayStartDate);
    connect(m_model, &GeneralSectionViewModel::dayStartDateChanged, this, &GeneralSection::showDayStart);
    connect(m_model, &GeneralSectionViewModel::dayStartErrorChanged, this, &GeneralSection::showDayStartError);
    connect(m_model, &GeneralSectionViewModel::unitSystemChanged, this, &GeneralSection::showSamples);
    connect(&m_settings, &SettingsStore::changed, this, &GeneralSection::refresh);
    // With no tray item, the caption stays at its default key.
    if (m_trayItem)
        connect(m_trayItem, &StatusItem::buttonAppeared, this, &GeneralSection::showWhereTheTextShows);
    // Every part is drawn once before bootstrap, so the page shows something even before the model
    // announces.
    showDayStart();
    showDayStartError();
    showSamples();
    showWhereTheTextShows();
    refresh();

    // Bootstrap runs last, so any signal it emits already has a connected receiver.
    m_model->bootstrap();
}

void GeneralSection::refresh() {
    const MenuBarTextMode stored = m_settings.menuBarTextMode();
    // Exactly the tile whose mode matches the stored one is selected; all others are cleared.
    for (auto it = m_tiles.cbegin(); it != m_tiles.cend(); ++it)
        it.value()->setSelected(it.key() == stored);
}

void GeneralSection::showDayStart() {
    // Signals are blocked so that showing the model's date is not sent back to the model as an
    // edit.
    const QSignalBlocker quiet(m_dayStart);
    m_dayStart->setDateTime(m_model->dayStartDate());
}

void GeneralSection::showDayStartError() {
    const std::optional<QString>& error = m_model->dayStartError();
    m_dayStartError->setText(error.value_or(QString()));
    m_dayStartError->setVisible(error.has_value());
    // Under the last card the line may lie below the fold; scrolled to once the page has laid it out.
    if (error)
        QTimer::singleShot(0, this, [this] { ensureWidgetVisible(m_dayStartError); });
}

void GeneralSection::showSamples() {
    // The model's unit system is re-read on each call; the call comes on unit changes and on
    // language changes.
    for (auto it = m_previews.cbegin(); it != m_previews.cend(); ++it)
        it.value()->setText(sampleText(it.key(), m_model->unitSystem()));
}

void GeneralSection::showWhereTheTextShows() {
    // An XEmbed tray has no room beside its icons; the text lives in the tooltip there, and the tiles say so.
    const bool inToolTip = m_trayItem && m_trayItem->hasButton() && !m_trayItem->showsText();
    m_textCaption->setKey(inToolTip ? QStringLiteral("settings.general.menubar_text_caption_tooltip")
                                    : QStringLiteral("settings.general.menubar_text_caption"));
}

void GeneralSection::changeEvent(QEvent* event) {
    // The base class handles the event first, then the page refreshes its own language-dependent
    // text.
    SettingsSectionScaffold::changeEvent(event);
    // The samples are numbers in the language's own format.
    if (event->type() == QEvent::LanguageChange) {
        setAccessibleName(localizedString(QStringLiteral("settings.tab.general")));
        showSamples();
    }
}

// No page is built without a login-item service, because the model needs it by reference.
QWidget* makeGeneralSection(const SettingsDependencies& dependencies) {
    if (!dependencies.loginItemService)
        return nullptr;
    SettingsStore& settings = dependencies.services.settings;
    auto model = std::make_unique<GeneralSectionViewModel>(settings, dependencies.services.profileRepository,
                                                           *dependencies.loginItemService,
                                                           dependencies.dayBoundaryService, liveLookEffects());
    // The model moves into the page, which takes ownership of it; the status item may be null.
    return new GeneralSection(settings, std::move(model), dependencies.statusItem);
}

} // namespace Nerlo

#include "moc_GeneralSection.cpp"
