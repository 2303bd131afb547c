#pragma once

#include "CrashPayload.h"

#include <cstddef>
#include <cstdint>

namespace QuendrelKit {

// A crash report as plain pointers into memory someone else owns, so the signal handler can describe
// its report without allocating, and the exception path and the handler share one encoder.
struct CrashText {
    const char* data = nullptr; // nullptr: absent
    std::size_t size = 0;

    bool present() const { return data != nullptr; }
};

struct CrashImageRecord {
    CrashText name;
    CrashText uuid;
    std::uint64_t loadAddress = 0;
    CrashText arch;
};

struct CrashRecord {
    CrashText slug;
    CrashText version;
    CrashText build;
    CrashText osVersion;
    CrashText installId;
    bool isSignal = true;
    bool hasSignal = false;
    std::int32_t signal = 0;
    CrashText exception;
    const CrashText* frames = nullptr;
    std::size_t frameCount = 0;
    std::int64_t occurredAt = 0;
    bool hasReturnAddresses = false;
    const std::uint64_t* returnAddresses = nullptr;
    std::size_t returnAddressCount = 0;
    bool hasBinaryImages = false;
    const CrashImageRecord* binaryImages = nullptr;
    std::size_t binaryImageCount = 0;
    CrashText buildUuid;
    CrashText threadName;
    CrashText queueLabel;
    bool hasAppUptimeMs = false;
    std::int64_t appUptimeMs = 0;
    CrashText deviceModel;
    CrashText osBuild;
    bool hasUsedMemoryMB = false;
    double usedMemoryMB = 0;
    bool hasFreeMemoryMB = false;
    double freeMemoryMB = 0;
    CrashText thermalState;
    CrashText locale;
};

// Writes the report as one JSON object; async-signal-safe.
void writeCrashRecord(CrashJsonWriter& out, const CrashRecord& record);

} // namespace QuendrelKit
