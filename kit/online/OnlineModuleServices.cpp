/*
 * Provides the services this module gives the kit: a new NetworkSession per makeNetwork call,
 * detached Ed25519 signature checks through libsodium, and keychain read, write and delete jobs.
 * makeJob builds a job and runKeychainJob starts it, turning its finish into a KeychainJobOutcome
 * through resultOf. The exported C function hands out one static instance, and only to a caller
 * whose interface version matches.
 */
#include "OnlineModuleServices.h"

#include "NetworkSession.h"

#include <qt6keychain/keychain.h>
#include <sodium.h>

namespace QuendrelKit {

namespace {

QKeychain::Job* makeJob(const KeychainJob& request) {
    switch (request.kind) {
    case KeychainJob::Kind::read: {
        auto* job = new QKeychain::ReadPasswordJob(request.service);
        job->setKey(request.account);
        return job;
    }
    case KeychainJob::Kind::write: {
        auto* job = new QKeychain::WritePasswordJob(request.service);
        job->setKey(request.account);
        // Text is stored as it stands, so any other reader of the item sees the text itself; only bytes
        // that are not UTF-8 text (or hold a NUL, which ends a stored secret) go in the keychain library's
        // base64 form. Both read back as the same bytes.
        const QString text = QString::fromUtf8(request.data);
        // A round trip tells text from bytes. For example, a lone 0xFF decodes to a replacement
        // character whose UTF-8 differs from the input, so it is stored as binary.
        if (text.toUtf8() == request.data && !request.data.contains('\0'))
            job->setTextData(text);
        else
            job->setBinaryData(request.data);
        return job;
    }
    // Removal leaves the switch; the delete job built after it also covers any value outside the
    // three kinds.
    case KeychainJob::Kind::remove:
        break;
    }
    auto* job = new QKeychain::DeletePasswordJob(request.service);
    job->setKey(request.account);
    return job;
}

// Both kinds of refused access become denied; any other keychain error becomes failed.
KeychainJobOutcome::Result resultOf(QKeychain::Error error) {
    switch (error) {
    case QKeychain::NoError:
        return KeychainJobOutcome::Result::done;
    case QKeychain::EntryNotFound:
        return KeychainJobOutcome::Result::notFound;
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        return KeychainJobOutcome::Result::denied;
    default:
        return KeychainJobOutcome::Result::failed;
    }
}

} // namespace

// sodium_init gives 0 on first success and 1 when already initialised, so both count as ready;
// only -1 does not.
OnlineModuleServices::OnlineModuleServices() : m_sodiumReady(sodium_init() >= 0) {
    if (!m_sodiumReady)
        qCritical("libsodium could not be initialised; no update signature will be accepted");
}

std::unique_ptr<OnlineNetwork> OnlineModuleServices::makeNetwork() {
    return std::make_unique<NetworkSession>();
}

bool OnlineModuleServices::verifySignature(const uchar* data, qint64 size, const QByteArray& signature,
                                           const QByteArray& publicKey) {
    // libsodium is not safe to use uninitialised: an unverified update is refused, never let through.
    if (!m_sodiumReady)
        return false;
    // libsodium reads a fixed 64-byte signature and a 32-byte key, so any other length is refused
    // before the call.
    if (signature.size() != crypto_sign_BYTES || publicKey.size() != crypto_sign_PUBLICKEYBYTES || size < 0)
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()), data,
                                       static_cast<unsigned long long>(size),
                                       reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
}

void OnlineModuleServices::runKeychainJob(const KeychainJob& request, std::function<void(KeychainJobOutcome)> done) {
    QKeychain::Job* job = makeJob(request);
    // The job deletes itself after finishing, and the connection made with it as context goes with
    // it.
    job->setAutoDelete(true);
    QObject::connect(job, &QKeychain::Job::finished, job, [done = std::move(done)](QKeychain::Job* finished) {
        KeychainJobOutcome outcome;
        outcome.result = resultOf(finished->error());
        outcome.errorText = finished->errorString();
        // Only read jobs carry data; write and delete outcomes leave it empty.
        if (const auto* reading = qobject_cast<QKeychain::ReadPasswordJob*>(finished))
            outcome.data = reading->binaryData();
        done(std::move(outcome));
    });
    job->start();
}

} // namespace QuendrelKit

// A mismatched version gets null instead of an object built for another interface. The static is
// made on the first matching call and shared by every later one.
QuendrelKit::OnlineServices* quendrelKitOnlineServices(int interfaceVersion) {
    if (interfaceVersion != QuendrelKit::onlineInterfaceVersion)
        return nullptr;
    static QuendrelKit::OnlineModuleServices services;
    return &services;
}
