#include "core/auth/AuthCallback.h"

#include <QByteArray>
#include <QStringDecoder>

namespace {

struct QueryItem
{
    QString name;
    std::optional<QByteArray> value; // none for an item written without "="
};

// A decoded value that is not UTF-8 or too long is not taken: it came from an arbitrary web page.
std::optional<QString> decodedValue(const QByteArray &encoded)
{
    const QByteArray bytes = QByteArray::fromPercentEncoding(encoded);
    if (bytes.size() > AuthCallback::maximumValueSize)
        return std::nullopt;
    QStringDecoder toUtf16(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = toUtf16(bytes);
    if (toUtf16.hasError())
        return std::nullopt;
    return text;
}

// QUrlQuery reads "k" and "k=" alike, so the encoded query is split here.
QList<QueryItem> queryItems(const QUrl &url)
{
    QList<QueryItem> items;
    const QByteArray query = url.query(QUrl::FullyEncoded).toLatin1();
    for (const QByteArray &item : query.split('&')) {
        const qsizetype equals = item.indexOf('=');
        if (equals < 0)
            items.append({QString::fromUtf8(QByteArray::fromPercentEncoding(item)), std::nullopt});
        else
            items.append({QString::fromUtf8(QByteArray::fromPercentEncoding(item.first(equals))), item.sliced(equals + 1)});
    }
    return items;
}

std::optional<QByteArray> firstValue(const QList<QueryItem> &items, const QString &name)
{
    for (const QueryItem &item : items) {
        if (item.name == name)
            return item.value;
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> AuthCallback::exchangeToken(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("varnhold") && scheme != QLatin1String("https")))
        return std::nullopt;
    if (!url.hasQuery())
        return std::nullopt;
    const QList<QueryItem> items = queryItems(url);
    const std::optional<QByteArray> status = firstValue(items, QStringLiteral("status"));
    const std::optional<QByteArray> token = firstValue(items, QStringLiteral("exchange_token"));
    if (!status || !token || decodedValue(*status) != QStringLiteral("done"))
        return std::nullopt;
    return decodedValue(*token);
}
