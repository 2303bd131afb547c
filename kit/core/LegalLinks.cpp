/*
 * Builds the maker's links from three bases kept by a process-wide LegalLinks that starts empty
 * and is replaced whole by configure. Site links are derived once in the constructor by appending
 * fixed paths to the site base; TipJar opens the tip page through injected telemetry and workspace
 * objects.
 */
#include "LegalLinks.h"

#include "Telemetry.h"
#include "Workspace.h"

#include <QUrlQuery>

namespace QuendrelKit {

namespace {

// Only secure web addresses are links; anything else reads as none.
QUrl secureUrl(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    // Strict parsing plus an https scheme and a host; anything else becomes an empty URL, which
    // then empties every link built on it.
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty() ? url : QUrl();
}

LegalLinks& sharedLinks() {
    // Empty bases, so every link reads empty until configure replaces this object.
    static LegalLinks links{LegalLinks::Bases{}};
    return links;
}

// A query value exactly as given: QUrlQuery takes values in their encoded form and would read "%41" as
// "A" or keep a '+' that servers decode as a space.
QString queryValue(const QString& value) {
    // Every reserved character is percent-encoded, so "1.0+beta" becomes "1.0%2Bbeta".
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

LegalLinks::Bases LegalLinks::Bases::fromBundle(const BundleInfo& bundle) {
    return {secureUrl(bundle.makerSiteURL), bundle.supportAddress, secureUrl(bundle.tipPageURL)};
}

LegalLinks::LegalLinks(Bases bases) : m_bases(std::move(bases)) {
    // Computed once here; a later configure replaces the whole object, these included.
    m_privacy = onSite(QStringLiteral("/legal/privacy"));
    m_terms = onSite(QStringLiteral("/legal/terms"));
    m_apps = onSite(QStringLiteral("/apps"));
}

const LegalLinks& LegalLinks::shared() {
    return sharedLinks();
}

void LegalLinks::configure(const BundleInfo& bundle) {
    sharedLinks() = LegalLinks(Bases::fromBundle(bundle));
}

QUrl LegalLinks::onSite(const QString& path) const {
    if (m_bases.site.isEmpty())
        return {};
    QUrl url = m_bases.site;
    // Trailing slashes are stripped so joining never doubles them: a site path "/base//" with
    // "/legal/privacy" gives "/base/legal/privacy".
    QString base = url.path(QUrl::FullyDecoded);
    while (base.endsWith(u'/'))
        base.chop(1);
    // Decoded mode: every character of the path is text, so '?', '#' and '%' are encoded.
    url.setPath(base + path, QUrl::DecodedMode);
    return url;
}

QUrl LegalLinks::supportEmail() const {
    if (m_bases.supportAddress.isEmpty())
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // The address is set as the decoded path of a mailto URL; an empty address gives an empty URL
    // instead.
    url.setPath(m_bases.supportAddress, QUrl::DecodedMode);
    return url;
}

QUrl LegalLinks::appPage(const QString& slug) const {
    return onSite(QStringLiteral("/apps/") + slug);
}

QUrl LegalLinks::appPage(const QString& slug, const QString& subPath) const {
    return onSite(QStringLiteral("/apps/") + slug + u'/' + subPath);
}

QUrl LegalLinks::feedback(const QString& appSlug, const std::optional<QString>& version,
                          DistributionChannel channel) const {
    QUrl url = onSite(QStringLiteral("/feedback"));
    // Empty when the site base is; the "v" item appears only when a version is given.
    if (url.isEmpty())
        return {};
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("app"), queryValue(appSlug));
    if (version)
        query.addQueryItem(QStringLiteral("v"), queryValue(*version));
    query.addQueryItem(QStringLiteral("ch"), queryValue(DistributionChannels::toText(channel)));
    url.setQuery(query);
    return url;
}

namespace TipJar {

void open(const QString& source) {
    open(source, LegalLinks::shared(), Telemetry::shared(), Workspace::shared());
}

void open(const QString& source, const LegalLinks& links, Telemetry& telemetry, Workspace& workspace) {
    const QUrl page = links.tipJar();
    // Without a tip page nothing is tracked or opened; otherwise the event is sent before the page
    // opens.
    if (page.isEmpty())
        return;
    telemetry.track(QStringLiteral("tip.open"), {{QStringLiteral("from"), source}});
    workspace.openUrl(page);
}

} // namespace TipJar

} // namespace QuendrelKit
