#pragma once

#include <functional>
#include <memory>

namespace Nerlo {

// Fontconfig's configuration over Nerlo's life: loaded where no one waits for it, and never read at quit.
//
// Qt's font database asks fontconfig for its configuration, its font folders and their caches when text is
// first drawn, on the main thread: for a Nerlo that starts at login and idles in the tray, at the first click
// on its icon, where a thousand small reads wait behind whatever else writes to the disk. loadInBackground()
// has them read on a thread of its own instead. Fontconfig may be loaded from any thread and publishes what
// it loaded as its current configuration in one atomic step, and only where none is current yet; Qt takes
// the current one when it first needs fonts, and nothing of Qt's runs on that thread. Should the main thread
// need fonts while the load is under way, it loads a copy of its own and one of the two is dropped.
//
// As the application object goes, Qt's font database destroys fontconfig's current configuration and asks
// fontconfig for it to do so: a start that drew no text and loaded none (a second start handing its links
// over) would read it all only to throw it away, seconds on a busy machine. Nothing draws once Nerlo's own
// objects are gone, so this object, made right after the application object, hands fontconfig an empty
// configuration when it goes; a loaded one goes as it is replaced.
class FontConfiguration {
public:
    FontConfiguration();
    FontConfiguration(const FontConfiguration&) = delete;
    FontConfiguration& operator=(const FontConfiguration&) = delete;
    // Does not wait for a load under way: a session manager's SIGTERM right after start must not wait for
    // the disk.
    ~FontConfiguration();

    // Once, when nothing waits for the main thread. `loaded` then runs on the main thread, unless Nerlo quits
    // first; also when no thread could be had, leaving the load to Qt.
    void loadInBackground(std::function<void()> loaded = {});

private:
    struct Load;
    std::shared_ptr<Load> m_load;
};

} // namespace Nerlo
