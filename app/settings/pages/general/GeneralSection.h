#pragma once

#include "app/records/store/MenuBarTextMode.h"
#include "app/settings/controls/SettingsSectionScaffold.h"
#include "app/settings/models/GeneralSectionViewModel.h"

#include <QMap>
#include <QPointer>
#include <memory>

namespace Nerlo {

class GeneralLookGroup;
class MenuBarStripPreview;
class SettingsChoiceTile;
class SettingsLabel;
class SettingsStore;
class StatusItem;
class TimePickerControl;
class TokenLabel;
struct SettingsDependencies;

// The theme and in-app language as the running program applies them: the shared theme and the shared
// language controller.
LookEffects liveLookEffects();

// The General page: the look group, the tray text as three tiles with a sample each, and the start of the
// day. Built anew each time its tab is chosen; its model reads the profile once, when the page is made.
class GeneralSection : public SettingsSectionScaffold {
    Q_OBJECT

public:
    // The store outlives the page; the page owns the model. `trayItem`, the running program's status item,
    // tells whether its tray shows the text beside the symbol; none says nothing about it.
    GeneralSection(SettingsStore& settings, std::unique_ptr<GeneralSectionViewModel> model,
                   StatusItem* trayItem = nullptr, QWidget* parent = nullptr);

    GeneralSectionViewModel& model() const { return *m_model; }
    GeneralLookGroup* lookGroup() const { return m_lookGroup; }
    SettingsChoiceTile* tile(MenuBarTextMode mode) const { return m_tiles.value(mode); }
    MenuBarStripPreview* tilePreview(MenuBarTextMode mode) const { return m_previews.value(mode); }
    TimePickerControl* dayStartPicker() const { return m_dayStart; }
    SettingsLabel* textCaption() const { return m_textCaption; }
    // Why the day start picked last was not stored; hidden while there is nothing to say.
    TokenLabel* dayStartError() const { return m_dayStartError; }

    // The sample texts of the tiles: none for off, 1300 ml in `unit`, 58 %.
    static std::optional<QString> sampleText(MenuBarTextMode mode, UnitSystem unit);

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void showDayStart();
    void showDayStartError();
    void showSamples();
    void showWhereTheTextShows();

    SettingsStore& m_settings;
    GeneralSectionViewModel* m_model;
    GeneralLookGroup* m_lookGroup;
    QMap<MenuBarTextMode, SettingsChoiceTile*> m_tiles;
    QMap<MenuBarTextMode, MenuBarStripPreview*> m_previews;
    TimePickerControl* m_dayStart;
    TokenLabel* m_dayStartError;
    SettingsLabel* m_textCaption;
    QPointer<StatusItem> m_trayItem;
};

// The General page over the settings window's services; none without a login-item service.
QWidget* makeGeneralSection(const SettingsDependencies& dependencies);

} // namespace Nerlo
