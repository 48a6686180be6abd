/*
 * Builds and parses the opaque references handed out for stored items, on top of the protocol's
 * own read. A reference is a fixed prefix followed by the service and the account, each UTF-8
 * encoded as base64url without padding and joined by a dot. Base64url never contains a dot, so
 * splitting on it is unambiguous. For example, service "a" and account "b" give
 * "secret-item:YQ.Yg".
 */
#include "platform/secretstore/SecretStoreProtocol.h"

#include <QStringList>

namespace {

const QString kPrefix = QStringLiteral("secret-item:");
constexpr auto kCoding = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

// The reference carries the item's service and account; its form is nobody's business.
QString makeReference(const QString &service, const QString &account)
{
    return kPrefix + QString::fromLatin1(service.toUtf8().toBase64(kCoding)) + QLatin1Char('.')
           + QString::fromLatin1(account.toUtf8().toBase64(kCoding));
}

std::optional<std::pair<QString, QString>> parseReference(const QString &reference)
{
    if (!reference.startsWith(kPrefix))
        return std::nullopt;
    const QStringList parts = reference.mid(kPrefix.size()).split(QLatin1Char('.'));
    if (parts.size() != 2)
        return std::nullopt;
    // Decoding aborts on any invalid character. Together with the size check above and the
    // empty-part check below, a text that is not well-formed yields no pair.
    const auto service = QByteArray::fromBase64Encoding(parts[0].toLatin1(), kCoding | QByteArray::AbortOnBase64DecodingErrors);
    const auto account = QByteArray::fromBase64Encoding(parts[1].toLatin1(), kCoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!service || !account || service.decoded.isEmpty() || account.decoded.isEmpty())
        return std::nullopt;
    return std::pair{QString::fromUtf8(service.decoded), QString::fromUtf8(account.decoded)};
}

} // namespace

QCoro::Task<QString> SecretStoreProtocol::persistentReference(QString service, QString account)
{
    const std::optional<QByteArray> stored = co_await read(service, account);
    // Code 0 is used because no backend error exists; the item is simply not stored.
    if (!stored)
        throw SecretStoreError(SecretStoreError::Operation::Read, 0,
                               QStringLiteral("no item for %1 to reference").arg(account));
    co_return makeReference(service, account);
}

QCoro::Task<std::optional<QByteArray>> SecretStoreProtocol::resolveReference(QString reference)
{
    const auto item = parseReference(reference);
    // Text that is not a reference reads as absent rather than as an error.
    if (!item)
        co_return std::nullopt;
    // Errors from read propagate unchanged to the caller.
    std::optional<QByteArray> secret = co_await read(item->first, item->second);
    co_return secret;
}
