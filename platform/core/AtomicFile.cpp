/*
 * Replaces files by writing a hidden temporary beside the target and renaming it over the target,
 * and reads regular files under a size cap. Descriptor closes the descriptor on each exit path,
 * and fail() and the discard lambda turn errno into a FileFailure. write() first runs two test
 * seams: a hook taken once under a lock, and an armed failing step that the matching system call
 * uses up.
 */
#include "AtomicFile.h"

#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Nerlo::AtomicFile {

namespace {

// Follows the target's name behind a ".": mkostemp fills in the X's.
constexpr char temporaryMark[] = ".tmp-XXXXXX";
// This is eleven characters, so isTemporaryName() wants a name longer than twelve: the leading
// dot, at least one character of the target's name, then the mark.
constexpr qsizetype temporaryMarkLength = sizeof temporaryMark - 1;

[[noreturn]] void fail(FileError code, const QString& what, const QString& path, int error) {
    throw FileFailure(code, QStringLiteral("%1 %2: %3").arg(what, path, QString::fromLocal8Bit(std::strerror(error))));
}

// Closes the descriptor on every path out of a function.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    // close(2) can report a deferred write error, so the writer checks it instead of ignoring it.
    int release() {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

// -1 means no failure is armed; any other value is the Step whose next check fails.
std::atomic<int> failingStep{-1};
std::atomic<int> failingError{0};

// True, with errno set, when a test asked this step of the current write to fail.
bool injectedFailure(Step step) {
    int expected = static_cast<int>(step);
    // The exchange both tests and disarms, so an armed failure fires once; a check for another
    // step leaves it armed for a later write.
    if (!failingStep.compare_exchange_strong(expected, -1))
        return false;
    errno = failingError.load();
    return true;
}

std::mutex hookLock;
std::function<void()> nextWriteHook;

void runNextWriteHook() {
    std::function<void()> hook;
    {
        std::lock_guard lock(hookLock);
        // The hook is taken out under the lock and run after the lock is released, so a hook that
        // blocks, or that arms another hook, neither holds nor deadlocks on hookLock.
        hook = std::exchange(nextWriteHook, {});
    }
    if (hook)
        hook();
}

bool writeAll(int fd, const QByteArray& data) {
    const char* cursor = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, cursor, static_cast<size_t>(left));
        // write can return fewer bytes than asked, so the loop carries on from where it stopped;
        // on failure errno stays as write left it for the caller.
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        cursor += written;
        left -= written;
    }
    return true;
}

} // namespace

// For ".notes.json.tmp-a1B2c3" the five characters starting eleven from the end are ".tmp-"; the
// last six characters are not checked.
bool isTemporaryName(QStringView fileName) {
    // "." + the target's name + ".tmp-" + the six characters mkostemp picks.
    return fileName.size() > 1 + temporaryMarkLength && fileName.startsWith(u'.') &&
           fileName.sliced(fileName.size() - temporaryMarkLength, 5) == QLatin1String(temporaryMark, 5);
}

void write(const QString& path, const QByteArray& data, Durability durability) {
    runNextWriteHook();
    const QFileInfo info(path);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    // The temporary sits in the target's own folder, so the rename stays on one file system.
    // mkostemp rewrites the X's inside this buffer, so the buffer must be writable.
    QByteArray temporary = folder + "/." + QFile::encodeName(info.fileName()) + temporaryMark;

    Descriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.get() < 0)
        fail(FileError::writeFailed, QStringLiteral("Cannot create a temporary file beside"), path, errno);
    const auto discard = [&](const QString& what) {
        // errno is saved before unlink, which may overwrite it.
        const int error = errno;
        ::unlink(temporary.constData());
        fail(FileError::writeFailed, what, path, error);
    };
    if (injectedFailure(Step::write) || !writeAll(file.get(), data))
        discard(QStringLiteral("Cannot write"));
    const bool durable = durability == Durability::powerCut;
    // With processEnd the fsync step is never checked, so an fsync failure armed by failNext waits
    // for the next powerCut write.
    if (durable && (injectedFailure(Step::fsync) || ::fsync(file.get()) != 0))
        discard(QStringLiteral("Cannot flush"));
    if (file.release() != 0)
        discard(QStringLiteral("Cannot close"));
    if (::rename(temporary.constData(), target.constData()) != 0)
        discard(QStringLiteral("Cannot rename into"));

    // By this point the target already holds the new content; only the folder's fsync follows.
    if (!durable)
        return;
    // The rename itself is only durable once the folder's entry is on disk.
    Descriptor directory(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() < 0 || ::fsync(directory.get()) != 0)
        fail(FileError::writeFailed, QStringLiteral("Cannot flush the folder of"), path, errno);
}

void failNext(Step step, int error) {
    // The error is stored before the step is armed, so a write that sees the step also sees its
    // error.
    failingError.store(error);
    failingStep.store(static_cast<int>(step));
}

void beforeNextWrite(std::function<void()> hook) {
    std::lock_guard lock(hookLock);
    nextWriteHook = std::move(hook);
}

QByteArray readRegular(const QString& path, qint64 maxSize) {
    const QByteArray name = QFile::encodeName(path);
    // O_NOFOLLOW refuses a link; O_NONBLOCK keeps a FIFO from blocking the open before fstat refuses it.
    Descriptor file(::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        const int error = errno;
        // ELOOP from O_NOFOLLOW means the last path component is a symbolic link.
        if (error == ENOENT)
            fail(FileError::notFound, QStringLiteral("No file"), path, error);
        if (error == ELOOP)
            fail(FileError::notRegular, QStringLiteral("Not a regular file"), path, error);
        fail(FileError::readFailed, QStringLiteral("Cannot open"), path, error);
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        fail(FileError::readFailed, QStringLiteral("Cannot inspect"), path, errno);
    if (!S_ISREG(status.st_mode))
        throw FileFailure(FileError::notRegular, QStringLiteral("Not a regular file: %1").arg(path));
    if (status.st_size > maxSize)
        throw FileFailure(FileError::tooLarge, QStringLiteral("File larger than %1 bytes: %2").arg(maxSize).arg(path));

    // The size can change between fstat and read, so the cap is enforced on what is actually read.
    QByteArray data;
    data.resize(maxSize + 1);
    qint64 total = 0;
    // With maxSize 10 the buffer holds 11 bytes. A file that grew to 12 bytes stops the loop after
    // 11 are read, which is over the cap, so it is refused.
    while (total <= maxSize) {
        const ssize_t got = ::read(file.get(), data.data() + total, static_cast<size_t>(maxSize + 1 - total));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            fail(FileError::readFailed, QStringLiteral("Cannot read"), path, errno);
        }
        if (got == 0)
            break;
        total += got;
    }
    if (total > maxSize)
        throw FileFailure(FileError::tooLarge, QStringLiteral("File larger than %1 bytes: %2").arg(maxSize).arg(path));
    data.truncate(total);
    return data;
}

} // namespace Nerlo::AtomicFile
