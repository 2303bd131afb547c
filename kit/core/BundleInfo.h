#pragma once

#include <QString>
#include <optional>

namespace QuendrelKit {

// What an executable says about itself, generated into each executable by CMake (`nerlo_bundle_info`).
// A key the build did not set is absent, so readers fall back exactly as they would for a missing key.
struct BundleInfo {
    std::optional<QString> bundleIdentifier;
    std::optional<QString> bundleName;      // "CFBundleName"
    std::optional<QString> shortVersion;    // "CFBundleShortVersionString"
    std::optional<QString> bundleVersion;   // "CFBundleVersion"
    std::optional<QString> appGroup;        // "QuendrelAppGroup"
    std::optional<QString> updateFeedURL;   // the update feed address
    std::optional<QString> updatePublicKey; // the update signatures' public key
    // The origin of the maker's server, fixed at build time; empty when the build names none, and then
    // the kit sends nothing.
    QString serverBaseURL;
    // The maker's web links, fixed at build time and empty when the build names none: the site, the
    // support e-mail address and the tip page.
    QString makerSiteURL;
    QString supportAddress;
    QString tipPageURL;

    bool operator==(const BundleInfo&) const = default;
};

} // namespace QuendrelKit
