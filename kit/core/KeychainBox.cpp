#include "KeychainBox.h"

#include "KitLogging.h"
#include "KitPaths.h"
#include "KitThread.h"
#include "OnlineModule.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/GuardedThen.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFile>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace QuendrelKit {

namespace {

const QString secretsName = QStringLiteral("org.freedesktop.secrets");
// Each question to the bus is answered in milliseconds by a healthy service; a hung one must not hold
// the caller for the bus's default 25 s.
constexpr int busTimeoutMs = 1000;
// A stored item is a short secret; anything larger in the fallback folder is not ours.
constexpr qint64 maxFileItemSize = 64 * 1024;

enum class Store { secretService, locked, unstarted, file };

QDBusMessage ask(const QDBusConnection& bus, QDBusMessage message) {
    return bus.call(message, QDBus::Block, busTimeoutMs);
}

QDBusMessage busCall(const QString& method) {
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                          QStringLiteral("/org/freedesktop/DBus"),
                                          QStringLiteral("org.freedesktop.DBus"), method);
}

// Whether a Secret Service owns its name, or the bus can start one on demand and did so within
// `startTimeout`. A service the bus can start counts as present even before anything asked for it, so
// the first run of a session does not put the items in the file and the next run elsewhere.
std::optional<Store> serviceOnBus(const QDBusConnection& bus, std::chrono::milliseconds startTimeout) {
    QDBusMessage hasOwner = busCall(QStringLiteral("NameHasOwner"));
    hasOwner << secretsName;
    const QDBusMessage owned = ask(bus, hasOwner);
    if (owned.type() == QDBusMessage::ReplyMessage && owned.arguments().value(0).toBool())
        return std::nullopt;
    const QDBusMessage activatable = ask(bus, busCall(QStringLiteral("ListActivatableNames")));
    if (activatable.type() != QDBusMessage::ReplyMessage ||
        !activatable.arguments().value(0).toStringList().contains(secretsName))
        return Store::file;
    QDBusMessage start = busCall(QStringLiteral("StartServiceByName"));
    start << secretsName << 0u;
    const QDBusMessage started = bus.call(start, QDBus::Block, int(startTimeout.count()));
    if (started.type() != QDBusMessage::ReplyMessage) {
        qCInfo(KitLogger::keychain, "the Secret Service did not start: %s", qUtf8Printable(started.errorMessage()));
        return Store::unstarted;
    }
    return std::nullopt;
}

// Where items live right now. The Secret Service is asked whether its default collection is unlocked
// before any item is touched, because touching a locked one makes the service show an unlock prompt.
Store currentStore(std::chrono::milliseconds startTimeout) {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return Store::file;
    if (const std::optional<Store> absent = serviceOnBus(bus, startTimeout))
        return *absent;

    QDBusMessage readAlias =
        QDBusMessage::createMethodCall(secretsName, QStringLiteral("/org/freedesktop/secrets"),
                                       QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("ReadAlias"));
    readAlias << QStringLiteral("default");
    const QDBusMessage alias = ask(bus, readAlias);
    if (alias.type() != QDBusMessage::ReplyMessage)
        return Store::locked;
    const QString collection = qvariant_cast<QDBusObjectPath>(alias.arguments().value(0)).path();
    // "/" means no default collection: creating one would prompt for its password.
    if (collection.isEmpty() || collection == QLatin1String("/"))
        return Store::locked;

    QDBusMessage get = QDBusMessage::createMethodCall(
        secretsName, collection, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.freedesktop.Secret.Collection") << QStringLiteral("Locked");
    const QDBusMessage locked = ask(bus, get);
    if (locked.type() != QDBusMessage::ReplyMessage)
        return Store::locked;
    const QVariant value = qvariant_cast<QDBusVariant>(locked.arguments().value(0)).variant();
    return value.toBool() ? Store::locked : Store::secretService;
}

// Where items live for this process: where the online module, which holds the keychain library, cannot
// be opened, the Secret Service cannot be reached either, and items live in the file as when none runs.
Store usableStore(std::chrono::milliseconds startTimeout) {
    const Store store = currentStore(startTimeout);
    if (store == Store::secretService && !OnlineModule::services())
        return Store::file;
    return store;
}

struct JobOutcome {
    bool timedOut = false;
    KeychainJobOutcome answer;
};

// Runs one keychain job on the kit's thread, where its answer arrives as an event, and waits for it
// at most `timeout`. A job that does not answer in time is left to finish on its own
// (it deletes itself then); its late answer is ignored.
JobOutcome runJob(std::chrono::milliseconds timeout, KeychainJob job) {
    KitThread& thread = KitThread::shared();
    if (thread.isCurrent())
        return {true,
                {KeychainJobOutcome::Result::failed,
                 QStringLiteral("the keychain cannot be waited for on the kit's thread"),
                 {}}};
    const Nerlo::SharedPromise<JobOutcome> promise;
    QFuture<JobOutcome> future = promise.future();
    thread.post([job = std::move(job), promise, timeout, &thread] {
        auto settled = std::make_shared<bool>(false);
        QTimer::singleShot(timeout, thread.context(), [promise, settled] {
            if (std::exchange(*settled, true))
                return;
            promise.addResult(
                JobOutcome{true, {KeychainJobOutcome::Result::failed, QStringLiteral("no answer in time"), {}}});
            promise.finish();
        });
        // Opened by usableStore() before any job is made.
        OnlineModule::services()->runKeychainJob(job, [promise, settled](KeychainJobOutcome answer) {
            if (std::exchange(*settled, true))
                return;
            promise.addResult(JobOutcome{false, std::move(answer)});
            promise.finish();
        });
    });
    future.waitForFinished();
    return future.result();
}

KeychainError errorOf(const JobOutcome& outcome) {
    if (outcome.timedOut)
        return KeychainError::timedOut;
    if (outcome.answer.result == KeychainJobOutcome::Result::denied)
        return KeychainError::denied;
    return KeychainError::failed;
}

bool succeeded(const JobOutcome& outcome) {
    return !outcome.timedOut && outcome.answer.result == KeychainJobOutcome::Result::done;
}

bool foundNothing(const JobOutcome& outcome) {
    return !outcome.timedOut && outcome.answer.result == KeychainJobOutcome::Result::notFound;
}

} // namespace

KeychainBox::KeychainBox(QString service, QString fallbackFolder, std::chrono::milliseconds answerTimeout)
    : m_service(std::move(service)), m_fallbackFolder(std::move(fallbackFolder)), m_timeout(answerTimeout) {}

bool KeychainBox::secretServiceRuns() {
    return usableStore(timeout) != Store::file;
}

namespace {

// Touching a locked collection would make the Secret Service prompt, so it counts as a refusal.
KeychainFailure lockedCollection() {
    return KeychainFailure(KeychainError::denied, QStringLiteral("the Secret Service's default collection is locked"));
}

// A service the bus should have started but did not is one that does not answer: nothing falls back to
// the file, which would hold a second identifier once the service works again.
KeychainFailure unstartedService() {
    return KeychainFailure(KeychainError::timedOut, QStringLiteral("the Secret Service did not start in time"));
}

QString itemFolder(const QString& fallbackFolder) {
    return fallbackFolder + QStringLiteral("/keychain");
}

QString itemPath(const QString& fallbackFolder, const QString& service, const QString& account) {
    return itemFolder(fallbackFolder) + u'/' + service + u'.' + account;
}

} // namespace

std::optional<QByteArray> KeychainBox::read(const QString& account) const {
    switch (usableStore(m_timeout)) {
    case Store::file:
        try {
            return Nerlo::AtomicFile::readRegular(itemPath(m_fallbackFolder, m_service, account), maxFileItemSize);
        } catch (const Nerlo::FileFailure& failure) {
            if (failure.code() != Nerlo::FileError::notFound)
                qCInfo(KitLogger::keychain, "keychain read failed: %s", qUtf8Printable(failure.text()));
            return std::nullopt;
        }
    case Store::locked:
        qCInfo(KitLogger::keychain, "keychain read refused: the Secret Service's default collection is locked");
        return std::nullopt;
    case Store::unstarted:
        return std::nullopt;
    case Store::secretService:
        break;
    }
    const JobOutcome outcome = runJob(m_timeout, {KeychainJob::Kind::read, m_service, account, {}});
    if (!succeeded(outcome)) {
        if (!foundNothing(outcome))
            qCInfo(KitLogger::keychain, "keychain read failed: %s", qUtf8Printable(outcome.answer.errorText));
        return std::nullopt;
    }
    return outcome.answer.data;
}

void KeychainBox::write(const QByteArray& data, const QString& account) const {
    switch (usableStore(m_timeout)) {
    case Store::file: {
        const QString folder = itemFolder(m_fallbackFolder);
        if (!KitPaths::makePrivateFolder(m_fallbackFolder) || !KitPaths::makePrivateFolder(folder))
            throw KeychainFailure(KeychainError::failed, QStringLiteral("cannot make the folder %1").arg(folder));
        try {
            // The temporary file that AtomicFile renames into place is created readable by the user alone.
            Nerlo::AtomicFile::write(itemPath(m_fallbackFolder, m_service, account), data);
        } catch (const Nerlo::FileFailure& failure) {
            throw KeychainFailure(KeychainError::failed, failure.text());
        }
        return;
    }
    case Store::locked:
        throw lockedCollection();
    case Store::unstarted:
        throw unstartedService();
    case Store::secretService:
        break;
    }
    const JobOutcome outcome = runJob(m_timeout, {KeychainJob::Kind::write, m_service, account, data});
    if (!succeeded(outcome))
        throw KeychainFailure(errorOf(outcome),
                              QStringLiteral("keychain write failed: %1").arg(outcome.answer.errorText));
}

void KeychainBox::remove(const QString& account) const {
    switch (usableStore(m_timeout)) {
    case Store::file: {
        const QByteArray path = QFile::encodeName(itemPath(m_fallbackFolder, m_service, account));
        if (::unlink(path.constData()) != 0 && errno != ENOENT)
            throw KeychainFailure(
                KeychainError::failed,
                QStringLiteral("cannot remove a keychain item: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        return;
    }
    case Store::locked:
        throw lockedCollection();
    case Store::unstarted:
        throw unstartedService();
    case Store::secretService:
        break;
    }
    const JobOutcome outcome = runJob(m_timeout, {KeychainJob::Kind::remove, m_service, account, {}});
    if (!succeeded(outcome) && !foundNothing(outcome))
        throw KeychainFailure(errorOf(outcome),
                              QStringLiteral("keychain delete failed: %1").arg(outcome.answer.errorText));
}

} // namespace QuendrelKit
