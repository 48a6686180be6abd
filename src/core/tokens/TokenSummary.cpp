/*
 * Formats the access and refresh tokens for log lines, shortening long values.
 */
#include "core/tokens/TokenSummary.h"

namespace {

// A 30-character token shows as its first 20 characters plus "...", 23 characters in all. An empty
// token shows as "nil".
QString shown(const QString &token)
{
    if (token.isEmpty())
        return QStringLiteral("nil");
    if (token.size() > 20)
        return token.left(20) + QStringLiteral("...");
    return token;
}

} // namespace

QString formatTokenInfo(const TokenDataModel &model)
{
    return QStringLiteral("   - accessToken: ") + shown(model.accessToken) + QStringLiteral("\n   - refreshToken: ")
           + shown(model.refreshToken);
}
