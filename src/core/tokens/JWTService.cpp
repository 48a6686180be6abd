/*
 * Answers questions about a token by decoding its claims segment through JWTDecoder into a
 * JWTPayload and reading its fields. decode reports failure by throwing JWTError, while the other
 * queries turn any failure into none, or into true for isExpired. Expiry compares the clock's
 * current time in seconds with the exp claim.
 */
#include "core/tokens/JWTService.h"

#include <cmath>

#include "core/model/JWTError.h"
#include "core/tokens/JWTDecoder.h"

namespace {
// Seconds early: with exp = 1000 and now = 950, 950 + 60 = 1010 > 1000, so the token already
// counts as expired.
constexpr double kExpiryMarginSeconds = 60;
}

JWTService::JWTService(const Clock &clock) : m_clock(clock) {}

JWTPayload JWTService::decode(const QString &token) const
{
    const std::optional<QByteArray> bytes = JWTDecoder::payload(token);
    if (!bytes)
        throw JWTError(JWTError::invalidToken);
    try {
        // decodeBody signals a claims object that is no JWTPayload with DecodingError, which is
        // mapped to decodingFailed.
        return decodeBody<JWTPayload>(*bytes);
    } catch (const DecodingError &) {
        throw JWTError(JWTError::decodingFailed);
    }
}

bool JWTService::isExpired(const QString &token) const
{
    // The non-throwing decode is used, so a token that cannot be decoded counts as expired.
    const std::optional<JWTPayload> payload = JWTDecoder::decode<JWTPayload>(token);
    if (!payload)
        return true;
    const double now = m_clock.now().toMSecsSinceEpoch() / 1000.0;
    return now + kExpiryMarginSeconds > payload->exp;
}

std::optional<QString> JWTService::getUsername(const QString &token) const
{
    const std::optional<JWTPayload> payload = JWTDecoder::decode<JWTPayload>(token);
    if (!payload)
        return std::nullopt;
    return payload->email;
}

std::optional<QUuid> JWTService::getUserUUID(const QString &token) const
{
    const std::optional<JWTPayload> payload = JWTDecoder::decode<JWTPayload>(token);
    // only the plain 36-character form, as the service writes it
    if (!payload || payload->userId.size() != 36)
        return std::nullopt;
    const QUuid uuid = QUuid::fromString(payload->userId);
    // fromString returns the null UUID both for bad text and for the all-zero text, so a null
    // result is kept only when the text is exactly that all-zero form.
    if (uuid.isNull() && payload->userId != QUuid().toString(QUuid::WithoutBraces))
        return std::nullopt;
    return uuid;
}

std::optional<QDateTime> JWTService::getExpirationDate(const QString &token) const
{
    const std::optional<JWTPayload> payload = JWTDecoder::decode<JWTPayload>(token);
    // beyond any date QDateTime holds
    if (!payload || !(std::abs(payload->exp) < 9.2e15))
        return std::nullopt;
    // exp is in seconds; the bound above keeps exp * 1000 inside qint64, and its negated
    // comparison also rejects NaN.
    return QDateTime::fromMSecsSinceEpoch(qint64(payload->exp * 1000.0), Qt::UTC);
}
