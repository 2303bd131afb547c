#pragma once

#include "CrashPayload.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace QuendrelKit::CrashContext {

// What is recorded once, at start, before any handler exists; only read afterwards.
struct Recorded {
    std::int64_t startUptimeNs = 0;
    std::optional<QString> deviceModel; // the machine's hardware name (uname)
    std::optional<QString> osBuild;     // the kernel release (uname)
    std::optional<QString> buildUuid;   // the main executable's build identifier
};

// Records the start context, the loaded images the signal handler names frames by, and calls
// backtrace() once so its first use in a handler loads nothing.
void prime();
Recorded recorded();

// buildUuid, deviceModel, osBuild from the recorded context, and appUptimeMs.
void enrich(CrashPayload& payload);
// binaryImages (at most 256), the memory figures, thermalState ("unknown": nothing reports it),
// threadName and locale. There are no dispatch queues, so queueLabel stays absent.
void enrichDetails(CrashPayload& payload);

// The loaded images, in the loader's order, the first `limit` of them; images without a path are
// skipped.
QList<BinaryImage> binaryImages(int limit);

struct MemoryFootprint {
    double usedMB = 0; // resident set
    double freeMB = 0; // free pages; 0 when unreadable
};
// Absent when the process's own status cannot be read.
std::optional<MemoryFootprint> memoryFootprint();

// The calling thread's return addresses, at most `limit`, without null entries.
QList<quint64> returnAddresses(int limit);

// Milliseconds from `startNs` to `nowNs`, 0 when the clock reads earlier than the start.
std::int64_t uptimeMs(std::int64_t startNs, std::int64_t nowNs);
// The first 16 bytes of a build identifier in the canonical upper-case UUID form; empty when it is
// shorter than that.
QString uuidText(const unsigned char* bytes, std::size_t size);
// The architecture named by an ELF machine number, or absent for any other.
std::optional<QString> archName(unsigned machine);

// For the signal handler, filled by prime(): the images with their address ranges and names, in fixed
// storage. Everything here is plain data.
struct ImageRange {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    char name[120] = {};
};
inline constexpr std::size_t maxImageRanges = 512;
struct Prepared {
    ImageRange images[maxImageRanges];
    std::size_t imageCount = 0;
    char buildUuid[40] = {};
    char deviceModel[128] = {};
    char osBuild[128] = {};
    bool hasBuildUuid = false;
    bool hasDeviceModel = false;
    bool hasOsBuild = false;
    std::int64_t startUptimeNs = 0;
};
const Prepared& prepared();

// "<index>  <image>  0x<address>  <image> + <offset>" into `buffer`, or "???" for the image when the
// address lies in none known at start. Async-signal-safe; returns the length written.
std::size_t describeFrame(int index, std::uintptr_t address, char* buffer, std::size_t capacity);

// The frames of an exception report, written as describeFrame writes them, the first `limit` of
// `addresses`, each named by the image that holds it now (a library loaded after start included). Not for
// a signal handler.
QStringList describeFrames(const QList<quint64>& addresses, int limit);

// `text` with every absolute path (and every path under the home folder) cut to its last component, so a
// report carries no folder of the user's (their login is in most of them).
QString withoutPaths(const QString& text);

// CLOCK_MONOTONIC in nanoseconds. Async-signal-safe.
std::int64_t uptimeNowNs();

} // namespace QuendrelKit::CrashContext
