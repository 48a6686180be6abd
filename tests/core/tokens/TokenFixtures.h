/*
 * Shared helpers for the token tests: unsigned tokens built around a claims segment between fixed
 * header and signature segments, a default claim set, and a capture of log lines for one category.
 */
#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QStringList>

// An unsigned token whose claims segment is `claims`, base64url without padding.
inline QString makeToken(const QByteArray &claims)
{
    return QStringLiteral("eyJhbGciOiJIUzI1NiJ9.")
           + QString::fromLatin1(claims.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals))
           + QStringLiteral(".c2lnbmF0dXJl");
}

// Claims the service would issue, with the given times (seconds since 1970).
inline QJsonObject claims(double exp, double refreshAt, const QString &email = QStringLiteral("user@example.com"))
{
    // iat is always one hour before exp. jti, user_id, metadata and version are fixed, and the
    // decode tests rely on them.
    return QJsonObject{
        {"iat", exp - 3600},
        {"exp", exp},
        {"jti", "token-1"},
        {"user_id", "3f2504e0-4f89-41d3-9a0c-0305e82c3301"},
        {"refresh_at", refreshAt},
        {"metadata", QJsonObject{{"device", QJsonObject{{"id", "MAC-1"}, {"user_agent", "Varnhold-macOS/1.0"}}}}},
        {"email", email},
        {"version", 1},
    };
}

inline QString makeToken(const QJsonObject &object)
{
    return makeToken(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Collects the lines of the "varnhold.tokens" category while it lives.
class TokenLogLines
{
public:
    // The previous handler is kept so the destructor can restore it. s_lines is static because a
    // Qt message handler is a plain function, and it is cleared so each instance starts empty.
    TokenLogLines() : m_previous(qInstallMessageHandler(&TokenLogLines::handle)) { s_lines.clear(); }
    ~TokenLogLines() { qInstallMessageHandler(m_previous); }
    const QStringList &lines() const { return s_lines; }
    int count(const QString &line) const { return int(s_lines.count(line)); }

private:
    static void handle(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        // Messages from other categories are dropped here and not passed on to the previous
        // handler.
        if (QByteArrayView(context.category) == "varnhold.tokens")
            s_lines.append(message);
    }
    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};
