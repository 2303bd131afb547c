#pragma once

namespace Nerlo {

class GlobalHotkey;
class MenuBarControlling;
class PopoverViewModel;

// Registers Nerlo's two keys on `hotkey`, in this order: Ctrl+Alt+W closes the open popover or opens it
// through `menuBar`, Ctrl+Alt+L logs the first pinned drink at its volume through `popoverModel` (nothing
// while no drink is pinned). A key another program holds is logged and skipped; the other still works.
// The menu bar must outlive the keys; the model may go first, and the key then does nothing.
void registerHotkeyActions(GlobalHotkey& hotkey, MenuBarControlling* menuBar, PopoverViewModel* popoverModel);

} // namespace Nerlo
