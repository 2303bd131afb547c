#include "CrashReporter.h"

#include "CrashContext.h"
#include "CrashRecord.h"
#include "InstallID.h"
#include "platform/core/AlternateSignalStack.h"

#include <QDateTime>
#include <QSysInfo>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <cxxabi.h>
#include <exception>
#include <execinfo.h>
#include <mutex>
#include <sys/syscall.h>
#include <typeinfo>
#include <unistd.h>
#include <vector>

namespace QuendrelKit {

static_assert(CrashReporter::fatalSignals == std::array<int, 6>{SIGABRT, SIGILL, SIGSEGV, SIGFPE, SIGBUS, SIGPIPE});

namespace {

// Text prepared for the handler, in fixed storage.
struct PreparedText {
    char data[256] = {};
    std::size_t size = 0;

    void set(const QString& text) {
        const QByteArray bytes = text.toUtf8();
        size = std::min(static_cast<std::size_t>(bytes.size()), sizeof data);
        std::memcpy(data, bytes.constData(), size);
    }
    CrashText view() const { return {data, size}; }
};

struct PreparedIdentity {
    PreparedText slug;
    PreparedText version;
    PreparedText build;
    PreparedText osVersion;
    PreparedText installId;
};

constexpr std::size_t maxAddresses = 128;
constexpr std::size_t maxFrames = 64;
constexpr std::size_t frameTextSize = 256;

// Everything the signal handler writes into, made before any handler exists.
struct SignalBuffers {
    void* rawFrames[maxAddresses];
    std::uint64_t addresses[maxAddresses];
    char frameText[maxFrames][frameTextSize];
    CrashText frames[maxFrames];
    char json[64 * 1024];
};

PreparedIdentity identity;
SignalBuffers buffers;
std::atomic<CrashReporter*> currentReporter{nullptr};
// The thread (kernel id) that is writing a signal report, or 0.
std::atomic<long> writingThread{0};

std::mutex reportersMutex;
// Reporters that were current once stay alive: a handler may still be reading one.
std::vector<std::shared_ptr<CrashReporter>>& reporters() {
    static std::vector<std::shared_ptr<CrashReporter>> kept;
    return kept;
}

void prepareIdentity(const CrashReporter* reporter) {
    if (reporter) {
        identity.slug.set(reporter->config().slug);
        identity.version.set(reporter->config().version);
        identity.build.set(reporter->config().build);
        // A report only leaves the machine for the maker's server; without one, the keychain is left alone.
        identity.installId.set(reporter->config().hasBackend() ? InstallID::value(reporter->config().bundleId)
                                                               : QStringLiteral("unknown"));
    } else {
        identity.slug.set(QStringLiteral("unknown"));
        identity.version.set(QStringLiteral("0.0.0"));
        identity.build.set(QStringLiteral("0"));
        identity.installId.set(QStringLiteral("unknown"));
    }
    identity.osVersion.set(QSysInfo::prettyProductName());
}

std::int64_t nowMs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void restoreDefaultAndRaise(int signal) {
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(signal, &standard, nullptr);
    raise(signal);
}

void writeSignalReport(int signal) {
    CrashRecord record;
    record.slug = identity.slug.view();
    record.version = identity.version.view();
    record.build = identity.build.view();
    record.osVersion = identity.osVersion.view();
    record.installId = identity.installId.view();
    record.isSignal = true;
    record.hasSignal = true;
    record.signal = signal;

    const int captured = backtrace(buffers.rawFrames, static_cast<int>(maxAddresses));
    std::size_t count = 0;
    for (int i = 0; i < captured; ++i) {
        if (buffers.rawFrames[i])
            buffers.addresses[count++] = reinterpret_cast<std::uintptr_t>(buffers.rawFrames[i]);
    }
    const std::size_t frameCount = std::min(count, maxFrames);
    for (std::size_t i = 0; i < frameCount; ++i) {
        const std::size_t length =
            CrashContext::describeFrame(static_cast<int>(i), buffers.addresses[i], buffers.frameText[i], frameTextSize);
        buffers.frames[i] = {buffers.frameText[i], length};
    }
    record.frames = buffers.frames;
    record.frameCount = frameCount;
    record.occurredAt = nowMs();
    record.hasReturnAddresses = true;
    record.returnAddresses = buffers.addresses;
    record.returnAddressCount = count;

    const CrashContext::Prepared& context = CrashContext::prepared();
    if (context.hasBuildUuid)
        record.buildUuid = {context.buildUuid, std::strlen(context.buildUuid)};
    record.hasAppUptimeMs = true;
    record.appUptimeMs = CrashContext::uptimeMs(context.startUptimeNs, CrashContext::uptimeNowNs());
    if (context.hasDeviceModel)
        record.deviceModel = {context.deviceModel, std::strlen(context.deviceModel)};
    if (context.hasOsBuild)
        record.osBuild = {context.osBuild, std::strlen(context.osBuild)};

    CrashReporter* reporter = currentReporter.load();
    if (!reporter)
        return;
    CrashJsonWriter out(buffers.json, sizeof buffers.json);
    writeCrashRecord(out, record);
    if (!out.overflowed())
        reporter->uploader().writeReport(buffers.json, out.size(), record.occurredAt);
}

void onSignal(int signal) {
    const int savedErrno = errno;
    const long self = syscall(SYS_gettid);
    long expected = 0;
    if (writingThread.compare_exchange_strong(expected, self)) {
        writeSignalReport(signal);
    } else if (expected != self) {
        // Another thread is writing its report and will end the process; wait for it (up to 10 s), so
        // the two never share the buffers.
        const timespec pause{0, 10 * 1000 * 1000};
        for (int i = 0; i < 1000 && writingThread.load() != 0; ++i)
            nanosleep(&pause, nullptr);
    }
    // A crash inside this handler's own writing ends here without a second report.
    errno = savedErrno;
    restoreDefaultAndRaise(signal);
}

QString demangled(const char* name) {
    int status = 0;
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    if (status != 0 || !readable)
        return QString::fromUtf8(name);
    const QString text = QString::fromUtf8(readable);
    std::free(readable);
    return text;
}

} // namespace

CrashReporter::CrashReporter(AppConfig config, std::shared_ptr<CrashUploader> uploader)
    : m_config(std::move(config)), m_uploader(std::move(uploader)) {}

void CrashReporter::setCurrent(std::shared_ptr<CrashReporter> reporter) {
    std::lock_guard lock(reportersMutex);
    // The identity is written before the reporter is published; a handler that already runs still
    // sees the earlier one.
    prepareIdentity(reporter.get());
    currentReporter.store(reporter.get());
    if (reporter)
        reporters().push_back(std::move(reporter));
}

CrashReporter* CrashReporter::current() {
    return currentReporter.load();
}

void CrashReporter::installHandlers() {
    if (!currentReporter.load())
        prepareIdentity(nullptr);
    std::set_terminate(&CrashReporter::handleException);

    // The signal stack of the thread that installs the handlers (the main thread), kept for the life of the
    // process and never destroyed; a stack overflow there still has room to report. In static storage, not
    // on the heap behind a pointer nothing reads, which the compiler drops: the stack would then look leaked.
    // The threads Nerlo starts make their own (SerialExecutor).
    union Kept {
        Nerlo::AlternateSignalStack stack;
        Kept() : stack() {}
        ~Kept() {}
    };
    static Kept mainThreadStack;

    for (const int signal : fatalSignals) {
        struct sigaction action {};
        action.sa_handler = &CrashReporter::handleSignal;
        action.sa_flags = SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

void CrashReporter::handleSignal(int signal) {
    onSignal(signal);
}

void CrashReporter::handleException() {
    std::exception_ptr active = std::current_exception();
    if (!active)
        std::abort();

    CrashPayload payload;
    if (CrashReporter* reporter = current()) {
        payload.slug = reporter->config().slug;
        payload.version = reporter->config().version;
        payload.build = reporter->config().build;
    } else {
        payload.slug = QStringLiteral("unknown");
        payload.version = QStringLiteral("0.0.0");
        payload.build = QStringLiteral("0");
    }
    payload.osVersion = QString::fromUtf8(identity.osVersion.data, static_cast<qsizetype>(identity.osVersion.size));
    payload.installId = QString::fromUtf8(identity.installId.data, static_cast<qsizetype>(identity.installId.size));

    const std::type_info* type = abi::__cxa_current_exception_type();
    const QString name = type ? demangled(type->name()) : QStringLiteral("unknown");
    QString reason;
    try {
        std::rethrow_exception(active);
    } catch (const std::exception& exception) {
        reason = QString::fromUtf8(exception.what());
    } catch (...) {
    }
    payload.exception = name + QStringLiteral(": ") + CrashContext::withoutPaths(reason);

    // The unwinder has not run yet: this is still the stack that threw.
    std::vector<void*> raw(1024);
    const int captured = backtrace(raw.data(), static_cast<int>(raw.size()));
    QList<quint64> addresses;
    for (int i = 0; i < captured; ++i) {
        if (raw[static_cast<std::size_t>(i)])
            addresses.append(reinterpret_cast<quintptr>(raw[static_cast<std::size_t>(i)]));
    }
    // Named by image and offset, as the signal reports are: backtrace_symbols() would carry the full paths.
    payload.frames = CrashContext::describeFrames(addresses, 64);
    payload.occurredAt = QDateTime::currentMSecsSinceEpoch();
    payload.kind = CrashPayload::Kind::exception;
    CrashContext::enrich(payload);
    CrashContext::enrichDetails(payload);
    payload.returnAddresses = addresses;

    if (CrashReporter* reporter = current())
        reporter->uploader().persist(payload);

    // One report per crash: the abort that follows is not reported again.
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(SIGABRT, &standard, nullptr);
    std::abort();
}

} // namespace QuendrelKit
