/*
 * Parses an RSS update feed into items. parse walks rss, channel, item, skipping other elements,
 * and hands each item to readItem, which collects the versions, description and enclosure. An item
 * without a version or with a non-HTTPS file is dropped with a warning instead of failing the
 * feed. The document must still be well-formed and hold a channel, or AppcastError is thrown.
 */
#include "platform/update/Appcast.h"

#include <QXmlStreamReader>

#include "platform/update/UpdateLog.h"

namespace {
// The declared length: a decimal byte count; anything else declares none.
quint64 declaredLength(QStringView text)
{
    bool ok = false;
    const quint64 length = text.trimmed().toULongLong(&ok);
    // "1234 " gives 1234; "12kb" gives 0, so a declared 0 is the same as none.
    return ok ? length : 0;
}

void readEnclosure(QXmlStreamReader &reader, AppcastItem &item, bool &refused)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    const QString address = attributes.value(QStringLiteral("url")).toString().trimmed();
    const QUrl url(address, QUrl::StrictMode);
    if (address.isEmpty())
        item.fileURL.reset();
    else if (url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty())
        item.fileURL = url;
    else
        refused = true;
    item.contentLength = declaredLength(attributes.value(QStringLiteral("length")));
    // The signature attribute is in the feed's own namespace; a missing one decodes to empty
    // bytes.
    item.signature = QByteArray::fromBase64(
        attributes.value(QLatin1String(Appcast::kNamespace), QStringLiteral("signature")).toLatin1());
    // Leaves the reader at the enclosure's end tag so the item loop goes on with the next sibling.
    reader.skipCurrentElement();
}

// Reads one <item> up to its end tag; none when it has to be left out.
std::optional<AppcastItem> readItem(QXmlStreamReader &reader)
{
    AppcastItem item;
    bool refusedFile = false;
    while (reader.readNextStartElement()) {
        const QStringView name = reader.name();
        // version and displayVersion count only in the feed's namespace, description and enclosure
        // only outside it; a namespaced description is skipped.
        const bool ours = reader.namespaceUri() == QLatin1String(Appcast::kNamespace);
        if (ours && name == QLatin1String("version"))
            item.version = reader.readElementText().trimmed();
        else if (ours && name == QLatin1String("displayVersion"))
            item.displayVersion = reader.readElementText().trimmed();
        else if (!ours && name == QLatin1String("description"))
            item.itemDescription = reader.readElementText();
        else if (!ours && name == QLatin1String("enclosure"))
            readEnclosure(reader, item, refusedFile);
        else
            reader.skipCurrentElement();
    }
    // A parse error inside the item drops it; parse reports the error itself after its loops.
    if (reader.hasError())
        return std::nullopt;
    if (item.version.isEmpty()) {
        qCWarning(lcUpdate).noquote() << "⚠️ [Appcast] leaving out an item without a version";
        return std::nullopt;
    }
    if (refusedFile) {
        qCWarning(lcUpdate).noquote() << "⚠️ [Appcast] leaving out item" << item.version
                                      << "whose file is not an HTTPS address";
        return std::nullopt;
    }
    // With no display version, the version itself is shown.
    if (item.displayVersion.isEmpty())
        item.displayVersion = item.version;
    return item;
}
} // namespace

QList<AppcastItem> Appcast::parse(const QByteArray &feed)
{
    QXmlStreamReader reader(feed);
    QList<AppcastItem> items;
    bool sawChannel = false;
    // Any root other than rss leaves sawChannel false, so a well-formed document without it throws
    // below.
    if (reader.readNextStartElement() && reader.name() == QLatin1String("rss")) {
        while (reader.readNextStartElement()) {
            if (reader.name() != QLatin1String("channel")) {
                reader.skipCurrentElement();
                continue;
            }
            sawChannel = true;
            while (reader.readNextStartElement()) {
                // Only direct item children of a channel are read; items anywhere else are
                // ignored.
                if (reader.name() != QLatin1String("item")) {
                    reader.skipCurrentElement();
                    continue;
                }
                if (auto item = readItem(reader))
                    items.append(std::move(*item));
            }
        }
    }
    // the rest of the document must be well-formed too
    while (!reader.atEnd() && !reader.hasError())
        reader.readNext();
    // A malformed document is reported before a missing channel.
    if (reader.hasError())
        throw AppcastError("the feed is not well-formed XML: " + reader.errorString().toStdString());
    if (!sawChannel)
        throw AppcastError("the feed holds no RSS channel");
    // A channel with no usable items gives an empty list, not an error.
    return items;
}
