#pragma once

#include "OnlineServices.h"

#include <QString>

namespace QuendrelKit {

// Opens the kit's online module on first use, once per process, and keeps it open to the end.
class OnlineModule {
public:
    // The module's services; null when it cannot be opened, which is logged once. Any thread.
    static OnlineServices* services();

    // The module's file, looked for only in the folders the executable's own run path names and in the
    // folder the installation puts it in.
    static constexpr char fileName[] = "libQuendrelKitOnline.so";
    // What a transfer fails with when the module cannot be opened.
    static QString unavailableText() { return QStringLiteral("the network cannot be reached from this installation"); }
};

} // namespace QuendrelKit
