#include "core/tokens/JWTDecoder.h"

#include <QStringList>

std::optional<QByteArray> JWTDecoder::payload(const QString &token)
{
    const QStringList segments = token.split(QLatin1Char('.'));
    if (segments.size() != 3)
        return std::nullopt;
    QByteArray base64 = segments[1].toLatin1();
    if (base64.size() != segments[1].size() || base64.size() % 4 == 1)
        return std::nullopt; // not ASCII, or a length no base64 text has
    base64.replace('-', '+').replace('_', '/');
    base64.append(QByteArray((4 - base64.size() % 4) % 4, '='));
    // Qt's default skips characters outside the alphabet; a token with them is not ours
    const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return decoded.decoded;
}
