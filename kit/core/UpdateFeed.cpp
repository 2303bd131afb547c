/*
 * Turns an RSS update feed into checked UpdateItems and picks the newest one above the running
 * version. parse reads the XML as a stream: an <item> start opens a Draft, known child elements
 * fill its fields, and the item's end tag passes the Draft to complete. complete trims and checks
 * every field and returns nothing for an item that fails. compareVersions and newest then order
 * items by their normalised numeric parts.
 */
#include "UpdateFeed.h"

#include "AppVersion.h"
#include "platform/core/Failure.h"

#include <QXmlStreamReader>

namespace QuendrelKit::UpdateFeed {

namespace {

// Every field is optional so complete can tell a missing element from an empty one. A repeated
// element overwrites the earlier value.
struct Draft {
    std::optional<QString> version;
    std::optional<QString> displayVersion;
    std::optional<QString> link;
    std::optional<QString> notes;
    std::optional<QString> url;
    std::optional<QString> length;
    std::optional<QString> signature;
};

std::optional<UpdateItem> complete(const Draft& draft) {
    if (!draft.version || !draft.displayVersion || !draft.link || !draft.notes || !draft.url || !draft.length ||
        !draft.signature)
        return std::nullopt;
    const QString version = draft.version->trimmed();
    // Only the first character is checked: "1.5beta" passes, while "v1.5" drops the item.
    if (version.isEmpty() || version.front() < u'0' || version.front() > u'9')
        return std::nullopt;
    bool ok = false;
    // " 123456 " trims to 123456; "0", "-5" or "12kb" drop the item.
    const qint64 length = draft.length->trimmed().toLongLong(&ok);
    if (!ok || length <= 0)
        return std::nullopt;
    const auto decoded =
        QByteArray::fromBase64Encoding(draft.signature->trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Strict base64 decoding: any invalid character drops the item, and the decoded size must be
    // exactly 64 bytes.
    if (!decoded || decoded.decoded.size() != 64)
        return std::nullopt;
    const QUrl page(draft.link->trimmed(), QUrl::StrictMode);
    const QUrl url(draft.url->trimmed(), QUrl::StrictMode);
    // Both addresses must parse in strict mode and be absolute; a relative "releases/1.5" drops
    // the item.
    if (!page.isValid() || page.isRelative() || !url.isValid() || url.isRelative())
        return std::nullopt;
    return UpdateItem{version, draft.displayVersion->trimmed(), page, draft.notes->trimmed(), url, length, *decoded};
}

} // namespace

QList<UpdateItem> parse(const QByteArray& document) {
    QXmlStreamReader reader(document);
    QList<UpdateItem> items;
    // Only the root element is checked for being rss; no channel element is required.
    if (!reader.readNextStartElement() || reader.name() != QLatin1String("rss"))
        throw Nerlo::DecodingFailure(QStringLiteral("the update feed is not an RSS document"));

    std::optional<Draft> draft;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const auto name = reader.name();
            // Fields are matched on the namespace URI, not the prefix, so any prefix bound to
            // namespaceURI works. The plain fields must have no namespace.
            const bool ours = reader.namespaceUri() == namespaceURI;
            const bool plain = reader.namespaceUri().isEmpty();
            if (plain && name == QLatin1String("item")) {
                // An item start that arrives while a draft is open discards the partial draft and
                // begins a fresh one.
                draft = Draft{};
            } else if (draft && ours && name == QLatin1String("version")) {
                // readElementText consumes through the end tag, so the loop's next read continues
                // after this element.
                draft->version = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (draft && ours && name == QLatin1String("displayVersion")) {
                draft->displayVersion = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (draft && plain && name == QLatin1String("link")) {
                draft->link = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (draft && plain && name == QLatin1String("description")) {
                draft->notes = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (draft && plain && name == QLatin1String("enclosure")) {
                // The enclosure's fields come from attributes. A missing attribute leaves that
                // field empty, and complete then rejects the item.
                const QXmlStreamAttributes attributes = reader.attributes();
                if (attributes.hasAttribute(QStringLiteral("url")))
                    draft->url = attributes.value(QStringLiteral("url")).toString();
                if (attributes.hasAttribute(QStringLiteral("length")))
                    draft->length = attributes.value(QStringLiteral("length")).toString();
                if (attributes.hasAttribute(namespaceURI, QStringLiteral("edSignature")))
                    draft->signature = attributes.value(namespaceURI, QStringLiteral("edSignature")).toString();
            }
        } else if (reader.isEndElement() && reader.name() == QLatin1String("item") && draft) {
            // The draft is closed whether or not it was usable, so its fields never carry into the
            // next item. Usable items are appended in feed order.
            if (const auto item = complete(*draft))
                items.append(*item);
            draft.reset();
        }
    }
    // On an XML error the reader reports atEnd and the loop stops. The error then throws even if
    // some items were already parsed.
    if (reader.hasError())
        throw Nerlo::DecodingFailure(QStringLiteral("the update feed is not well-formed: ") + reader.errorString());
    return items;
}

int compareVersions(const QString& a, const QString& b) {
    const QStringList left = AppVersion::normalize(a).split(u'.');
    const QStringList right = AppVersion::normalize(b).split(u'.');
    // Only the first three parts are compared. A part missing from the list reads as an empty
    // string, and an empty or non-numeric part converts to 0, so "1.5" equals "1.5.0".
    for (qsizetype i = 0; i < 3; ++i) {
        const qint64 x = left.value(i).toLongLong();
        const qint64 y = right.value(i).toLongLong();
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

std::optional<UpdateItem> newest(const QList<UpdateItem>& items, const QString& runningVersion) {
    std::optional<UpdateItem> best;
    for (const UpdateItem& item : items) {
        // Items at or below the running version are skipped. Among the rest, the strict
        // greater-than keeps the first of equal versions: for 1.6, 1.7, 1.7.0 the first 1.7 is
        // returned.
        if (compareVersions(item.version, runningVersion) <= 0)
            continue;
        if (!best || compareVersions(item.version, best->version) > 0)
            best = item;
    }
    return best;
}

} // namespace QuendrelKit::UpdateFeed
