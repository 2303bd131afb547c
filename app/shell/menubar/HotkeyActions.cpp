/*
 * Binds two global key combinations: one closes the popover when it is shown and opens it
 * otherwise, through the menu bar; the other logs the first pinned preset at that preset's own
 * volume, through the popover model.
 */
#include "HotkeyActions.h"

#include "app/shell/core/ShellFactory.h"
#include "app/shell/statusitem/GlobalHotkey.h"
#include "app/today/model/PopoverViewModel.h"

#include <QPointer>

namespace Nerlo {

void registerHotkeyActions(GlobalHotkey& hotkey, MenuBarControlling* menuBar, PopoverViewModel* popoverModel) {
    hotkey.registerHotkey(GlobalHotkey::toggleCombination(), GlobalHotkey::togglePopover, [menuBar] {
        if (!menuBar)
            return;
        if (menuBar->isPopoverShown())
            menuBar->performClose();
        else
            menuBar->showPopover();
    });
    // Held through a QPointer, so a press after the model is destroyed does nothing instead of
    // reaching freed memory.
    QPointer<PopoverViewModel> model(popoverModel);
    hotkey.registerHotkey(GlobalHotkey::logCombination(), GlobalHotkey::logFirstPinned, [model] {
        if (!model || model->pinnedPresets().isEmpty())
            return;
        const DrinkPreset preset = model->pinnedPresets().first();
        // The model catches and logs its own failures; the future needs no one waiting on it.
        model->log(preset, LogSource::quickAdd, preset.volumeMl);
    });
}

} // namespace Nerlo
