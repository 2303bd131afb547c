#pragma once

#include "BundleInfo.h"
#include "DistributionChannel.h"

#include <QUrl>
#include <optional>

namespace QuendrelKit {

class Telemetry;
class Workspace;

// The maker's fixed web links, all hanging off bases the build sets (the bundle-info record). A link
// whose base is empty is empty, and an empty link opens nothing. Slugs and sub-paths are path text:
// '?', '#', '%' or a space in them are encoded and never reach the query.
class LegalLinks {
public:
    struct Bases {
        QUrl site;
        QString supportAddress;
        QUrl tipPage;
        static Bases fromBundle(const BundleInfo& bundle);
    };

    explicit LegalLinks(Bases bases);

    // The process's links; empty until `configure`.
    static const LegalLinks& shared();
    // Once at start, from the executable's bundle-info record.
    static void configure(const BundleInfo& bundle);

    QUrl privacy() const { return m_privacy; }
    QUrl terms() const { return m_terms; }
    QUrl website() const { return m_bases.site; }
    QUrl apps() const { return m_apps; }
    // Empty: nothing in Nerlo links to the maker's developer page, so no build names one.
    QUrl developerPage() const { return {}; }
    QUrl tipJar() const { return m_bases.tipPage; }

    QUrl supportEmail() const;
    QString supportAddress() const { return m_bases.supportAddress; }
    QUrl appPage(const QString& slug) const;
    QUrl appPage(const QString& slug, const QString& subPath) const;
    // "<site>/feedback?app=<slug>[&v=<version>]&ch=<appStore|direct>".
    QUrl feedback(const QString& appSlug, const std::optional<QString>& version, DistributionChannel channel) const;

private:
    QUrl onSite(const QString& path) const;

    Bases m_bases;
    QUrl m_privacy;
    QUrl m_terms;
    QUrl m_apps;
};

// Opens the tip page and records where the user came from.
namespace TipJar {

// Sends "tip.open" with {"from": source} (when telemetry is on), then opens the page. Nothing at all
// when the build names no tip page.
void open(const QString& source);
void open(const QString& source, const LegalLinks& links, Telemetry& telemetry, Workspace& workspace);

} // namespace TipJar

} // namespace QuendrelKit
