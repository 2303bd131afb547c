#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

// The update feed is RSS 2.0. Each <item> offers one version; the fields the kit reads are:
//
//   <rss version="2.0" xmlns:quendrel="https://quendrel.studio/xmlns/updates">
//     <channel>
//       <item>
//         <quendrel:version>1.5.0</quendrel:version>              compared after normalising
//         <quendrel:displayVersion>1.5</quendrel:displayVersion>  shown to the user
//         <link>https://…/releases/1.5</link>                     the release page
//         <description>What changed.</description>                the notes, shown as plain text
//         <enclosure url="https://…/Nerlo-1.5.tar.gz" length="123456"
//                    quendrel:edSignature="<base64 Ed25519 signature of the file>"/>
//       </item>
//     </channel>
//   </rss>
//
// An item missing any of these, with a version that does not start with a digit, a length that is not
// a positive integer or a signature that is not 64 bytes, is skipped. Other elements are ignored.
namespace QuendrelKit {

struct UpdateItem {
    QString version;
    QString displayVersion;
    QUrl releasePage;
    QString notes;
    QUrl enclosureURL;
    qint64 length = 0;
    QByteArray signature; // 64 raw bytes

    bool operator==(const UpdateItem&) const = default;
};

namespace UpdateFeed {

inline constexpr QLatin1String namespaceURI{"https://quendrel.studio/xmlns/updates"};

// The usable items in feed order. Throws Nerlo::DecodingFailure when the document is not well-formed
// XML or not an RSS feed.
QList<UpdateItem> parse(const QByteArray& document);

// The item with the highest normalised version above `runningVersion`; the first of equals wins.
std::optional<UpdateItem> newest(const QList<UpdateItem>& items, const QString& runningVersion);

// Compares two versions after normalising them: negative, zero or positive.
int compareVersions(const QString& a, const QString& b);

} // namespace UpdateFeed

} // namespace QuendrelKit
