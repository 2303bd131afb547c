/*
 * Checks an update feed and downloads a chosen update, reporting outcomes through two signals and
 * an optional presenter. A check sends the feed request, then, in a continuation bound to the
 * updater, parses the feed, picks the newest item above the running version and hands it to
 * finish, which records the check time, emits a signal and chooses what the presenter shows. A
 * download makes its checks on the caller's thread, then posts the transfer to the kit's shared
 * thread, where a Transfer record shared by the chunk and completion callbacks holds the partial
 * file, the byte count and the promise behind the returned future.
 */
#include "KitUpdater.h"

#include "AppVersion.h"
#include "FutureWatch.h"
#include "KitLogging.h"
#include "KitPaths.h"
#include "KitThread.h"
#include "OnlineModule.h"
#include "platform/core/GuardedThen.h"
#include "platform/core/JsonSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUuid>

namespace QuendrelKit {

namespace {

// The one error that finish tells apart from failures: with this domain and code, a user check
// shows "up to date" instead of a failure.
UpdateError noUpdate() {
    return {KitUpdater::errorDomain, KitUpdater::noUpdateCode, QStringLiteral("no newer version is available")};
}

// Port -1 stands for "not given" on both sides, so a feed on port 8080 and an address with no port
// differ even with the same scheme and host.
bool sameOrigin(const QUrl& a, const QUrl& b) {
    return a.scheme() == b.scheme() && a.host() == b.host() && a.port(-1) == b.port(-1);
}

// The downloaded file's own name: the normalised version (digits and dots) and a short suffix taken
// from the address when it is plain letters and digits; nothing from the feed becomes a path.
QString downloadName(const UpdateItem& item) {
    QString name = QStringLiteral("update-") + AppVersion::normalize(item.version);
    const QString suffix = QFileInfo(item.enclosureURL.path()).suffix();
    // QFileInfo::suffix takes only the part after the last dot, so "app.tar.gz" gives "gz"; a
    // suffix longer than eight characters or with any other character is dropped, leaving just
    // "update-<version>".
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]{1,8}$"));
    if (plain.match(suffix).hasMatch())
        name += u'.' + suffix;
    return name;
}

// No signature counts as valid where the module that checks them cannot be opened.
bool verifySignature(const uchar* data, qint64 size, const QByteArray& signature, const QByteArray& key) {
    OnlineServices* online = OnlineModule::services();
    return online && online->verifySignature(data, size, signature, key);
}

// Shared by the posted job and both stream callbacks: `limit` is the feed's declared length,
// `received` counts every chunk offered, including the one refused for overrunning it, and
// `tooLong` tells the completion that the stream was cut for that reason.
struct Transfer {
    // Settled on the kit's thread, continued on the main thread.
    Nerlo::SharedPromise<QString> promise;
    QFile file;
    QString target;
    qint64 limit = 0;
    qint64 received = 0;
    bool tooLong = false;
};

// The partial file is deleted before the promise settles, so a failed download leaves nothing
// behind in the folder.
void failTransfer(const std::shared_ptr<Transfer>& transfer, UpdateDownloadError code, const QString& text) {
    transfer->file.close();
    transfer->file.remove();
    transfer->promise.setException(UpdateDownloadFailure(code, text));
    transfer->promise.finish();
}

} // namespace

KitUpdater::KitUpdater(Setup setup, QObject* parent) : QObject(parent), m_setup(std::move(setup)) {
    qRegisterMetaType<UpdateItem>();
    qRegisterMetaType<UpdateError>();
    m_dailyTimer = m_setup.timers->makeTimer(Nerlo::Timer::Mode::repeating, Nerlo::Timer::Precision::coarse);
    // The preference is read again at each tick, so a tick after checks were turned off does
    // nothing.
    connect(m_dailyTimer.get(), &Nerlo::Timer::timeout, this, [this] {
        if (automaticallyChecksForUpdates())
            checkForUpdatesInBackground();
    });
    // Only a stored true starts the timer; with no stored preference nothing runs until
    // setAutomaticallyChecksForUpdates(true).
    if (automaticallyChecksForUpdates())
        m_dailyTimer->start(m_interval);
}

KitUpdater::~KitUpdater() = default;

QString KitUpdater::defaultDownloadFolder(const QString& bundleId) {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    return base + QStringLiteral("/quendrel-kit/") + bundleId + QStringLiteral("/updates");
}

bool KitUpdater::hasAutomaticChecksPreference() const {
    return m_setup.defaults->contains(automaticChecksKey);
}

bool KitUpdater::automaticallyChecksForUpdates() const {
    const QVariant stored = m_setup.defaults->value(automaticChecksKey);
    // Only a stored boolean true counts; a missing key, or a value of another type such as the
    // text "true", reads as off.
    return stored.typeId() == QMetaType::Bool && stored.toBool();
}

void KitUpdater::setAutomaticallyChecksForUpdates(bool enabled) {
    m_setup.defaults->setValue(automaticChecksKey, enabled);
    Nerlo::JsonSettings::writeThrough(*m_setup.defaults, KitLogger::defaults());
    if (enabled)
        m_dailyTimer->start(m_interval);
    else
        m_dailyTimer->stop();
}

void KitUpdater::setUpdateCheckInterval(std::chrono::seconds interval) {
    // A running timer is started again with the new interval; a stopped one stays stopped, so
    // changing the interval never turns checks on.
    m_interval = interval;
    if (m_dailyTimer->isActive())
        m_dailyTimer->start(m_interval);
}

std::optional<QDateTime> KitUpdater::lastUpdateCheckDate() const {
    const QVariant stored = m_setup.defaults->value(lastCheckTimeKey);
    if (stored.typeId() != QMetaType::QDateTime || !stored.toDateTime().isValid())
        return std::nullopt;
    const QDateTime last = stored.toDateTime().toUTC();
    // A time ahead of now (a clock set back, an edited file) would hold checks off until then.
    if (last > m_setup.clock->now())
        return std::nullopt;
    return last;
}

QString KitUpdater::runningVersion() const {
    return AppVersion::normalize(m_setup.config.version);
}

void KitUpdater::checkForUpdatesInBackground() {
    check(Purpose::background);
}

void KitUpdater::checkForUpdates() {
    check(Purpose::user);
}

void KitUpdater::checkForUpdateInformation() {
    check(Purpose::information);
}

void KitUpdater::check(Purpose purpose) {
    HTTPRequest request;
    request.url = m_setup.feedURL;
    request.setHeader("Accept", "application/rss+xml, application/xml;q=0.9, */*;q=0.1");
    // The updater may go before the feed answers; the answer then goes nowhere.
    whenFinished(m_setup.http->send(std::move(request)), this, [this, purpose](const QFuture<HTTPResponse>& done) {
        HTTPResponse response;
        try {
            // result() rethrows the failure the HTTP client settled with, reported as
            // feedUnavailableCode; a non-200 status gets the same code, e.g. "the feed answered
            // 404".
            response = done.result();
        } catch (const Nerlo::Failure& failure) {
            finish(purpose, std::nullopt, {errorDomain, feedUnavailableCode, failure.text()});
            return;
        }
        if (response.status != 200) {
            finish(purpose, std::nullopt,
                   {errorDomain, feedUnavailableCode, QStringLiteral("the feed answered %1").arg(response.status)});
            return;
        }
        QList<UpdateItem> items;
        try {
            items = UpdateFeed::parse(response.body);
        } catch (const Nerlo::DecodingFailure& failure) {
            finish(purpose, std::nullopt, {errorDomain, feedMalformedCode, failure.text()});
            return;
        }
        // An empty result, a feed with no item above the running version, becomes the noUpdate
        // error.
        const auto item = UpdateFeed::newest(items, runningVersion());
        finish(purpose, item, item ? UpdateError{} : noUpdate());
    });
}

void KitUpdater::finish(Purpose purpose, const std::optional<UpdateItem>& item, const UpdateError& error) {
    if (purpose != Purpose::information) {
        // Background and user checks record the time in UTC; information checks leave it
        // unchanged.
        m_setup.defaults->setValue(lastCheckTimeKey, m_setup.clock->now().toUTC());
        Nerlo::JsonSettings::writeThrough(*m_setup.defaults, KitLogger::defaults());
    }
    if (item)
        Q_EMIT didFindValidUpdate(*item);
    else
        Q_EMIT didNotFindUpdate(error);

    // A found item is shown for background and user checks; with nothing found, a user check shows
    // "up to date" for noUpdateCode and a failure otherwise, while a background check shows
    // nothing.
    UpdatePresenter* presenter = m_setup.presenter;
    if (!presenter || purpose == Purpose::information)
        return;
    if (item)
        presenter->presentUpdate(*item, *this);
    else if (purpose == Purpose::user && error.domain == errorDomain && error.code == noUpdateCode)
        presenter->presentUpToDate(runningVersion());
    else if (purpose == Purpose::user)
        presenter->presentFailure();
}

bool KitUpdater::isTrusted(const QUrl& url) const {
    // A relative address, or one without a host, is refused before the scheme is looked at; then
    // any https address passes, and any other only on the feed's scheme, host and port.
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    return url.scheme() == QLatin1String("https") || sameOrigin(url, m_setup.feedURL);
}

bool KitUpdater::verify(const QByteArray& data, const QByteArray& signature) const {
    return verifySignature(reinterpret_cast<const uchar*>(data.constData()), data.size(), signature, m_setup.publicKey);
}

QFuture<QString> KitUpdater::download(const UpdateItem& item) {
    // The future is taken before any outcome is set, so the refusals below reach the caller as an
    // already-settled future.
    auto transfer = std::make_shared<Transfer>();
    QFuture<QString> done = transfer->promise.future();
    if (!isTrusted(item.enclosureURL)) {
        transfer->promise.setException(
            UpdateDownloadFailure(UpdateDownloadError::notAllowed,
                                  QStringLiteral("the download is neither https nor from the feed's origin")));
        transfer->promise.finish();
        return done;
    }
    const QString folder = m_setup.downloadFolder;
    if (!KitPaths::makePrivateFolder(folder)) {
        transfer->promise.setException(
            UpdateDownloadFailure(UpdateDownloadError::storage, QStringLiteral("the download folder cannot be made")));
        transfer->promise.finish();
        return done;
    }
    transfer->target = folder + u'/' + downloadName(item);
    transfer->limit = item.length;
    // Its own partial file: a second download (another window) never writes into this one.
    transfer->file.setFileName(folder + QStringLiteral("/.download-") + QUuid::createUuid().toString(QUuid::Id128) +
                               QStringLiteral(".partial"));
    // The posted job captures these copies and the Transfer, never the updater itself.
    const QString userAgent = m_setup.http->userAgent();
    const QByteArray signature = item.signature;
    const QByteArray key = m_setup.publicKey;
    const QUrl url = item.enclosureURL;
    const bool https = url.scheme() == QLatin1String("https");

    KitThread& thread = KitThread::shared();
    thread.post([&thread, transfer, userAgent, signature, key, url, https] {
        // Owner-only permissions are set before any byte arrives; failing to open or restrict the
        // file is a storage error.
        if (!transfer->file.open(QIODevice::ReadWrite | QIODevice::Truncate) ||
            !transfer->file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)) {
            failTransfer(transfer, UpdateDownloadError::storage, transfer->file.errorString());
            return;
        }
        OnlineNetwork* network = thread.network();
        if (!network) {
            failTransfer(transfer, UpdateDownloadError::transfer, OnlineModule::unavailableText());
            return;
        }
        OnlineRequest request;
        request.url = url;
        request.headers.append({"User-Agent", userAgent.toUtf8()});
        request.timeoutMs = 60000;
        // An http download stays on the feed's origin, redirects included.
        request.sameOriginRedirects = !https;
        // Counts before writing: with a limit of 1000, chunks of 600 and 500 bring the count to
        // 1100, so the second is refused, tooLong is set and only 600 bytes are written. A short
        // write also returns false.
        const auto keep = [transfer](const QByteArray& chunk) {
            transfer->received += chunk.size();
            if (transfer->received > transfer->limit) {
                transfer->tooLong = true;
                return false;
            }
            return transfer->file.write(chunk) == chunk.size();
        };
        network->stream(request, keep, [transfer, signature, key](const OnlineReply& reply) {
            const bool complete = reply.outcome == OnlineReply::Outcome::answered;
            // Length is judged before status: a cut stream, or an answered reply whose count
            // differs from the limit (900 of 1000 bytes, say), is wrongLength whatever its status;
            // only then do an unanswered reply or a non-2xx status count as a transfer failure.
            if (transfer->tooLong || (complete && transfer->received != transfer->limit)) {
                failTransfer(transfer, UpdateDownloadError::wrongLength,
                             QStringLiteral("the file is not as long as the feed says"));
                return;
            }
            if (!complete || reply.status < 200 || reply.status > 299) {
                failTransfer(transfer, UpdateDownloadError::transfer, reply.errorText);
                return;
            }
            // Flushing first lets the mapping below see every written byte.
            if (!transfer->file.flush()) {
                failTransfer(transfer, UpdateDownloadError::storage, transfer->file.errorString());
                return;
            }
            // A failed mapping leaves data null, which counts as a bad signature; the mapping is
            // released before the file is closed or renamed.
            const uchar* data = transfer->file.map(0, transfer->limit);
            // Checked in place: an update may be far larger than memory should hold at once.
            const bool valid = data && verifySignature(data, transfer->limit, signature, key);
            if (data)
                transfer->file.unmap(const_cast<uchar*>(data));
            if (!valid) {
                failTransfer(transfer, UpdateDownloadError::badSignature,
                             QStringLiteral("the file's signature does not match"));
                return;
            }
            transfer->file.close();
            // QFile::rename does not replace an existing file, so an earlier download at the
            // target path is removed first.
            QFile::remove(transfer->target);
            if (!transfer->file.rename(transfer->target)) {
                failTransfer(transfer, UpdateDownloadError::storage, transfer->file.errorString());
                return;
            }
            transfer->promise.addResult(transfer->target);
            transfer->promise.finish();
        });
    });
    return done;
}

} // namespace QuendrelKit

#include "moc_KitUpdater.cpp"
