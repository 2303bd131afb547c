/*
 * Queues crash reports as files and posts them at a later start. `writeReport` works only through
 * the two directory descriptors opened by the constructor: it creates a uniquely named file in the
 * staging folder, syncs it, then renames it into the queue. `persist` encodes a payload and hands
 * the bytes to `writeReport`. `flush` lists the queue into a shared `FlushRun`, and `flushNext`
 * sends one file at a time; each send's last continuation calls `flushNext` again until the names
 * run out.
 */
#include "CrashUploader.h"

#include "KitPaths.h"
#include "NamedLogger.h"
#include "ServerEndpoint.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/GuardedThen.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <cerrno>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace QuendrelKit {

namespace {

// Returns -1 on failure; `writeReport` checks for that before it uses either descriptor.
int openFolder(const QString& path) {
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// `write` may take fewer bytes than asked, so the loop advances by what was written; EINTR
// retries, and any other error gives false.
bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// "<occurredAt>-XXXXXXXX-XXXX-4XXX-YXXX-XXXXXXXXXXXX.json" with a random version-4 UUID.
std::size_t reportName(std::int64_t occurredAt, char* name, std::size_t capacity) {
    unsigned char random[16] = {};
    std::size_t filled = 0;
    // Loops because `getrandom` may fill only part of the buffer; an error or a zero return leaves
    // the rest to the clock fallback.
    while (filled < sizeof random) {
        const ssize_t got = getrandom(random + filled, sizeof random - filled, GRND_NONBLOCK);
        if (got <= 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled < sizeof random) {
        // Without the kernel's randomness, the clock and the process still tell two reports apart.
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::uint64_t mix = static_cast<std::uint64_t>(now.tv_nsec) ^ (static_cast<std::uint64_t>(now.tv_sec) << 30) ^
                            (static_cast<std::uint64_t>(getpid()) << 48);
        for (std::size_t i = 0; i < sizeof random; ++i) {
            // Each byte takes the top 8 bits of `mix` after one multiply-add step, so the 16 bytes
            // differ even though they all start from one seed.
            mix = mix * 6364136223846793005ULL + 1442695040888963407ULL;
            random[i] = static_cast<unsigned char>(mix >> 56);
        }
    }
    // Sets the version nibble to 4 and the top two bits of byte 8 to binary 10, the RFC 4122
    // layout the name's pattern shows.
    random[6] = static_cast<unsigned char>((random[6] & 0x0f) | 0x40);
    random[8] = static_cast<unsigned char>((random[8] & 0x3f) | 0x80);

    char text[96];
    std::size_t length = 0;
    // The negation is done in unsigned arithmetic, so the most negative `occurredAt` does not
    // overflow; for example -5 writes '-' and then the magnitude 5.
    std::uint64_t magnitude = occurredAt < 0 ? 0 - static_cast<std::uint64_t>(occurredAt) : occurredAt;
    if (occurredAt < 0)
        text[length++] = '-';
    char digits[24];
    std::size_t count = 0;
    // Digits come out least significant first and are reversed below; the do-while still writes
    // "0" when `occurredAt` is zero.
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (count > 0)
        text[length++] = digits[--count];
    text[length++] = '-';
    static const char hex[] = "0123456789ABCDEF";
    // Dashes before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 hex groups.
    for (std::size_t i = 0; i < sizeof random; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text[length++] = '-';
        text[length++] = hex[random[i] >> 4];
        text[length++] = hex[random[i] & 0xf];
    }
    // The trailing NUL lets `openat` take the name as a C string.
    for (const char c : {'.', 'j', 's', 'o', 'n', '\0'})
        text[length++] = c;
    // The longest name is 63 bytes with the NUL (sign, 19 digits, dash, 36 UUID characters,
    // ".json"). A return of 0 means it did not fit, since a real name is never empty; the count
    // returned leaves out the NUL.
    if (length > capacity)
        return 0;
    for (std::size_t i = 0; i < length; ++i)
        name[i] = text[i];
    return length - 1;
}

// State for one flush, shared by every continuation. `log` keeps the logger alive because
// `category` points into it, and `next` indexes the first name not yet tried.
struct FlushRun {
    QUrl endpoint;
    std::optional<HTTPClient> http;
    std::shared_ptr<const void> log;
    const QLoggingCategory* category = nullptr;
    QString folder;
    QStringList names;
    qsizetype next = 0;
    // Settled on the kit's thread, where the sends finish.
    Nerlo::SharedPromise<void> promise;
};

// Skips files that cannot be read as regular files. It sends the first one that can and returns at
// once; the chain resumes from that send's last continuation. With no names left it settles the
// promise, so an empty queue settles right away.
void flushNext(const std::shared_ptr<FlushRun>& run) {
    while (run->next < run->names.size()) {
        const QString path = run->folder + u'/' + run->names[run->next++];
        QByteArray body;
        try {
            // Only regular files: a link or a FIFO planted in the queue is never opened for reading.
            body = Nerlo::AtomicFile::readRegular(path, CrashUploader::maxReportSize);
        } catch (const Nerlo::Failure&) {
            continue;
        }
        HTTPRequest request;
        request.url = run->endpoint;
        request.method = "POST";
        request.setHeader("Content-Type", "application/json");
        request.body = body;
        // Each step runs where the send finishes, on the kit's thread.
        auto sent = Nerlo::guardedThen(run->http->send(std::move(request)), [path](const HTTPResponse& response) {
            // A 400 also removes the file, so a report the server refuses is never posted again.
            // Any other status, or a failed send, leaves the file for a later flush.
            if ((response.status >= 200 && response.status <= 299) || response.status == 400)
                QFile::remove(path);
        });
        auto handled = Nerlo::guardedOnFailed(sent, [run](const Nerlo::Failure& failure) {
            qCInfo(*run->category, "crash upload deferred: %s", qUtf8Printable(failure.text()));
        });
        // Runs after success and after failure alike, so one failed send does not stop the rest of
        // the queue.
        Nerlo::guardedThen(handled, [run] { flushNext(run); });
        return;
    }
    run->promise.finish();
}

} // namespace

CrashUploader::CrashUploader(const AppConfig& config) : CrashUploader(config, HTTPClient::forConfig(config)) {}

CrashUploader::CrashUploader(const AppConfig& config, HTTPClient http)
    : m_endpoint(ServerEndpoint::make(config, QStringLiteral("/api/crashes"))),
      m_queueDir(queueFolder(config.bundleId)), m_http(std::move(http)),
      m_log(std::make_shared<NamedLogger>(config.bundleId.toUtf8() + ".Crash")) {
    // The folders must exist before `openFolder` below; if opening fails, the descriptor stays -1
    // and `writeReport` then always returns false.
    KitPaths::makePrivateFolder(KitPaths::folder(config.bundleId));
    KitPaths::makePrivateFolder(m_queueDir);
    KitPaths::makePrivateFolder(stagingFolder(config.bundleId));
    // Opened now, so the crash handlers write by descriptor and build no path.
    m_queueFd = openFolder(m_queueDir);
    m_stagingFd = openFolder(stagingFolder(config.bundleId));
}

CrashUploader::~CrashUploader() {
    if (m_queueFd >= 0)
        ::close(m_queueFd);
    if (m_stagingFd >= 0)
        ::close(m_stagingFd);
}

QString CrashUploader::queueFolder(const QString& bundleId) {
    return KitPaths::folder(bundleId) + QStringLiteral("/crashes");
}

QString CrashUploader::stagingFolder(const QString& bundleId) {
    return KitPaths::folder(bundleId) + QStringLiteral("/crashes.incoming");
}

void CrashUploader::persist(const CrashPayload& payload) const {
    const QByteArray bytes = payload.encode();
    writeReport(bytes.constData(), static_cast<std::size_t>(bytes.size()), payload.occurredAt);
}

bool CrashUploader::writeReport(const char* data, std::size_t size, std::int64_t occurredAt) const noexcept {
    if (m_queueFd < 0 || m_stagingFd < 0)
        return false;
    char name[96];
    // A zero length means the name did not fit the buffer.
    if (reportName(occurredAt, name, sizeof name) == 0)
        return false;
    // O_EXCL fails if the name already exists, and O_NOFOLLOW refuses a symbolic link; 0600 keeps
    // the file readable by the user alone.
    const int fd = ::openat(m_stagingFd, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    // The data is synced before the rename, so a file that appears in the queue already holds its
    // full content on disk.
    const bool written = writeAll(fd, data, size) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    // Any failed step unlinks the staging file, so nothing partial is left behind in either
    // folder.
    if (!written || !closed || ::renameat(m_stagingFd, name, m_queueFd, name) != 0) {
        ::unlinkat(m_stagingFd, name, 0);
        return false;
    }
    ::fsync(m_queueFd);
    return true;
}

QFuture<void> CrashUploader::flush() const {
    auto run = std::make_shared<FlushRun>();
    QFuture<void> done = run->promise.future();
    // Without an endpoint the queue is left untouched and the future is already settled.
    if (!m_endpoint) {
        run->promise.finish();
        return done;
    }
    // The run holds its own endpoint, client, logger and folder, so its continuations read nothing
    // from the uploader.
    run->endpoint = *m_endpoint;
    run->http = m_http;
    run->log = m_log;
    run->category = &m_log->category;
    run->folder = m_queueDir;
    // Hidden entries too: whatever sits in the queue is a report.
    run->names =
        QDir(m_queueDir).entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    flushNext(run);
    return done;
}

} // namespace QuendrelKit
