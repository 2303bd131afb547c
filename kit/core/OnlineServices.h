#pragma once

// The contract between the kit and its online module (libQuendrelKitOnline.so), which holds everything
// that needs the network stack, the keychain library or libsodium. The module is opened only when the
// kit first needs one of them, so a build that never goes online never maps those libraries.
//
// Only Qt's value types, plain structs and callbacks cross: the module links none of the kit, throws
// nothing and knows none of its error types; the kit turns what it reports into its own failures.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <utility>

namespace QuendrelKit {

struct OnlineRequest {
    QUrl url;
    QByteArray method = "GET";
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // The longest wait for the next byte of the answer.
    int timeoutMs = 60000;
    // A redirect stays on the request's origin; otherwise it may go anywhere but from https to http.
    bool sameOriginRedirects = false;
    // For a whole answer: a longer body ends the transfer as `oversized`.
    qint64 maxBodySize = 0;
};

struct OnlineReply {
    enum class Outcome {
        answered,  // an HTTP answer, whatever its status
        failed,    // the transfer failed; `errorText` says how
        oversized, // the body is longer than the request allows
        notHTTP    // the status is no HTTP status
    };
    Outcome outcome = Outcome::failed;
    QString errorText;
    int status = 0;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
};

// The network access manager of one thread: made, used and destroyed there. Each callback runs on that
// thread, `done` once the transfer ends. Destroying the session aborts what is still in flight.
class OnlineNetwork {
public:
    virtual ~OnlineNetwork() = default;

    // The whole answer. A status of 400 or more is still an answer.
    virtual void send(const OnlineRequest& request, std::function<void(OnlineReply)> done) = 0;
    // The body goes to `chunk` as it arrives, and `chunk` returning false abandons the transfer. The
    // reply holds no body, and is `answered` only when the transfer completed without any error.
    virtual void stream(const OnlineRequest& request, std::function<bool(const QByteArray&)> chunk,
                        std::function<void(OnlineReply)> done) = 0;
};

struct KeychainJob {
    enum class Kind { read, write, remove };
    Kind kind = Kind::read;
    QString service;
    QString account;
    QByteArray data; // what `write` stores
};

struct KeychainJobOutcome {
    enum class Result { done, notFound, denied, failed };
    Result result = Result::failed;
    QString errorText;
    QByteArray data; // what `read` found
};

class OnlineServices {
public:
    // Made on the thread that then uses it.
    virtual std::unique_ptr<OnlineNetwork> makeNetwork() = 0;
    // True when `signature` is a valid Ed25519 signature of the `size` bytes at `data` under `publicKey`.
    // Any thread.
    virtual bool verifySignature(const uchar* data, qint64 size, const QByteArray& signature,
                                 const QByteArray& publicKey) = 0;
    // Starts one job of the keychain library on the calling thread, whose event loop must run; `done`
    // runs there once the job answers (never, when it does not).
    virtual void runKeychainJob(const KeychainJob& job, std::function<void(KeychainJobOutcome)> done) = 0;

protected:
    // Lives as long as the process: the module is never closed.
    ~OnlineServices() = default;
};

// The module's one export: `OnlineServices* quendrelKitOnlineServices(int interfaceVersion)`, which
// gives null for any other version than its own, so a stale module is refused rather than misread. The
// version is a digest of this header that the build computes for the kit and the module alike
// (kit/CMakeLists.txt): any change here makes a module built before it stale.
#ifndef QUENDRELKIT_ONLINE_INTERFACE_VERSION
#error "QUENDRELKIT_ONLINE_INTERFACE_VERSION comes from the build (kit/CMakeLists.txt)"
#endif
inline constexpr int onlineInterfaceVersion = QUENDRELKIT_ONLINE_INTERFACE_VERSION;
inline constexpr char onlineServicesFactoryName[] = "quendrelKitOnlineServices";
using OnlineServicesFactory = OnlineServices* (*)(int interfaceVersion);

} // namespace QuendrelKit
