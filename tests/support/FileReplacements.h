#pragma once

#include <QFileInfo>
#include <QtGlobal>
#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

namespace Nerlo::Testing {

// Counts the times a file is replaced whole, as a durable save replaces it (a new file renamed over it), from
// the kernel's record of its folder. The kernel queues each rename as it happens, so a count taken right after
// a call is complete, and nothing in the code under test needs to report its writes.
class FileReplacements {
public:
    explicit FileReplacements(const QString& path)
        : m_name(QFileInfo(path).fileName().toLocal8Bit()), m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        // The kernel merges an event into the one queued before it when the two are alike, which every rename
        // onto the file is; the move of the new file's own name away, queued between them, keeps them apart.
        if (m_fd < 0 || inotify_add_watch(m_fd, QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                                          IN_MOVED_FROM | IN_MOVED_TO) < 0)
            qFatal("Cannot watch the folder of %s", qUtf8Printable(path));
    }
    ~FileReplacements() { ::close(m_fd); }
    FileReplacements(const FileReplacements&) = delete;
    FileReplacements& operator=(const FileReplacements&) = delete;

    // Replacements since the watch began.
    int count() {
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
            if (got <= 0) {
                if (got < 0 && errno == EINTR)
                    continue;
                return m_count;
            }
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if ((event->mask & IN_MOVED_TO) && event->len > 0 && QByteArray(event->name) == m_name)
                    ++m_count;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    QByteArray m_name;
    int m_fd;
    int m_count = 0;
};

} // namespace Nerlo::Testing
