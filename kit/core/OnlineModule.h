#pragma once

#include "OnlineServices.h"

namespace QuendrelKit {

// Opens the kit's online module on first use, once per process, and keeps it open to the end.
class OnlineModule {
public:
    // The module's services; null when it cannot be opened, which is logged once. Any thread.
    static OnlineServices* services();

    // The module's file, looked for only in the folders the executable's own run path names.
    static constexpr char fileName[] = "libQuendrelKitOnline.so";
};

} // namespace QuendrelKit
