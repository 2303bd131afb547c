#include "FontConfiguration.h"

#include "platform/core/Logging.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <fontconfig/fontconfig.h>
#include <mutex>
#include <pthread.h>
#include <system_error>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace Nerlo {

// Shared with the loading thread, which may outlive this object and even main().
struct FontConfiguration::Load {
    std::mutex mutex;
    bool started = false;
    bool finished = false;
    // Cleared as Nerlo quits: from then on the thread touches nothing of Qt's, not even its logging.
    bool reporting = true;
};

FontConfiguration::FontConfiguration() : m_load(std::make_shared<Load>()) {}

FontConfiguration::~FontConfiguration() {
    bool underWay = false;
    {
        const std::lock_guard lock(m_load->mutex);
        m_load->reporting = false;
        underWay = m_load->started && !m_load->finished;
    }
    FcConfig* empty = FcConfigCreate();
    if (!empty)
        return;
    FcConfigSetCurrent(empty);
    // Fontconfig holds its own reference to the current configuration. While a load is under way this one keeps
    // a second, which the process's end takes back: Qt destroys the current configuration as it goes, and
    // fontconfig would still hand a load that ends after that the configuration it replaced.
    if (!underWay)
        FcConfigDestroy(empty);
}

void FontConfiguration::loadInBackground(std::function<void()> loaded) {
    {
        const std::lock_guard lock(m_load->mutex);
        if (m_load->started)
            return;
        m_load->started = true;
    }
    // Detached, not a QThread: nothing waits for it, and it may still be reading when Nerlo has quit.
    try {
        std::thread([load = m_load, loaded] {
            pthread_setname_np(pthread_self(), "Font preload");
            QElapsedTimer clock;
            clock.start();
#if defined(__SANITIZE_ADDRESS__)
            // A quit does not wait for this load, and the sanitizer build's leak check at exit counted what a
            // parse cut short holds (fontconfig's elements of a file being read) as leaked. What this load
            // allocates, on this thread, is left out of the check; everything else is still checked.
            __lsan_disable();
#endif
            // Does nothing when the configuration is loaded already (a window shown at start drew text).
            const bool initialised = FcInit();
#if defined(__SANITIZE_ADDRESS__)
            __lsan_enable();
#endif
            const std::lock_guard lock(load->mutex);
            load->finished = true;
            if (!load->reporting)
                return;
            if (initialised)
                qCDebug(Logger::lifecycle, "Font configuration loaded in %lld ms", qint64(clock.elapsed()));
            else
                qCWarning(Logger::lifecycle, "fontconfig could not load its configuration");
            // The application object outlives this object, whose end stops the reports under the same lock.
            if (loaded)
                QMetaObject::invokeMethod(QCoreApplication::instance(), loaded, Qt::QueuedConnection);
        }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: Qt loads the configuration when it first needs it, as it would.
        {
            const std::lock_guard lock(m_load->mutex);
            m_load->started = false;
        }
        if (loaded)
            QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(loaded), Qt::QueuedConnection);
    }
}

} // namespace Nerlo
