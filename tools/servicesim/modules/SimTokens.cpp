#include "tools/servicesim/modules/SimTokens.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QUuid>

#include "tools/servicesim/core/ServiceSim.h"

namespace {

QString randomToken(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(raw.data()), bytes / 4);
    return QString::fromLatin1(raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QByteArray base64Url(const QByteArray &bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

} // namespace

SimTokens::SimTokens(QObject *parent)
    : QObject(parent)
    , m_now([] { return QDateTime::currentSecsSinceEpoch(); })
    , m_secret(randomToken(32).toLatin1())
{
    setObjectName(QStringLiteral("SimTokens"));
    addAccount({.email = QStringLiteral("user@example.com"), .password = QStringLiteral("password")});
}

SimTokens &SimTokens::of(ServiceSim &sim)
{
    if (auto *existing = sim.findChild<SimTokens *>(QStringLiteral("SimTokens"), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new SimTokens(&sim);
}

void SimTokens::addAccount(Account account)
{
    if (account.userId.isEmpty())
        account.userId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_accounts.insert(account.email, account);
}

std::optional<SimTokens::Account> SimTokens::account(const QString &email) const
{
    const auto found = m_accounts.constFind(email);
    return found == m_accounts.constEnd() ? std::nullopt : std::optional(*found);
}

std::optional<SimTokens::Account> SimTokens::checkPassword(const QString &email, const QString &password) const
{
    const auto found = account(email);
    return found && found->password == password ? found : std::nullopt;
}

QString SimTokens::issueSignInCode(const QString &email, QString code)
{
    if (code.isEmpty())
        code = randomToken(24);
    m_signInCodes.insert(code, email);
    return code;
}

std::optional<SimTokens::TokenSet> SimTokens::exchange(const QString &codeOrRecoveryToken, const Device &device)
{
    if (const QString email = m_signInCodes.take(codeOrRecoveryToken); !email.isEmpty()) {
        if (const auto owner = account(email))
            return issue(*owner, device);
        return std::nullopt;
    }
    const auto recovery = m_recovery.constFind(codeOrRecoveryToken);
    if (recovery == m_recovery.constEnd())
        return std::nullopt;
    const auto owner = account(recovery->email);
    if (!owner)
        return std::nullopt;
    m_recovery.remove(codeOrRecoveryToken);
    return issue(*owner, device);
}

std::optional<SimTokens::TokenSet> SimTokens::refresh(const QString &refreshToken)
{
    const auto grant = m_refresh.constFind(refreshToken);
    if (grant == m_refresh.constEnd()) {
        if (m_spentRefresh.contains(refreshToken))
            ++m_spentRefreshReuses;
        return std::nullopt;
    }
    const RefreshGrant spent = *grant;
    m_refresh.erase(grant);
    m_spentRefresh.insert(refreshToken);
    const auto owner = account(spent.email);
    if (!owner)
        return std::nullopt;
    return issue(*owner, spent.device);
}

std::optional<SimTokens::Account> SimTokens::accountForAccessToken(const QString &accessToken) const
{
    const auto grant = m_access.constFind(accessToken);
    if (grant == m_access.constEnd() || now() >= grant->expiresAt)
        return std::nullopt;
    return account(grant->email);
}

void SimTokens::revoke(const QString &accessToken)
{
    m_access.remove(accessToken);
}

void SimTokens::setAccessLifetime(std::chrono::seconds lifetime)
{
    m_accessLifetime = lifetime;
}

void SimTokens::setNow(std::function<qint64()> secondsSinceEpoch)
{
    m_now = std::move(secondsSinceEpoch);
}

void SimTokens::expireAccessTokens()
{
    for (auto &grant : m_access)
        grant.expiresAt = 0;
}

void SimTokens::revokeRefreshTokens()
{
    m_refresh.clear();
}

qint64 SimTokens::now() const
{
    return m_now();
}

SimTokens::TokenSet SimTokens::issue(const Account &account, const Device &device)
{
    const qint64 issuedAt = now();
    const qint64 lifetime = m_accessLifetime.count();
    const QJsonObject claims{
        {QStringLiteral("iat"), double(issuedAt)},
        {QStringLiteral("exp"), double(issuedAt + lifetime)},
        {QStringLiteral("jti"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
        {QStringLiteral("user_id"), account.userId},
        // the client refreshes ahead of expiry, at four fifths of the lifetime
        {QStringLiteral("refresh_at"), double(issuedAt + lifetime * 4 / 5)},
        {QStringLiteral("sub"), account.userId},
        {QStringLiteral("metadata"),
         QJsonObject{{QStringLiteral("device"), QJsonObject{{QStringLiteral("id"), device.id},
                                                            {QStringLiteral("user_agent"), device.userAgent}}}}},
        {QStringLiteral("email"), account.email},
        {QStringLiteral("version"), 1},
    };
    TokenSet set{.accessToken = signedJwt(claims),
                 .refreshToken = randomToken(32),
                 .recoveryToken = randomToken(32),
                 .email = account.email};
    m_access.insert(set.accessToken, {account.email, issuedAt + lifetime});
    m_refresh.insert(set.refreshToken, {account.email, device});
    m_recovery.insert(set.recoveryToken, {account.email, device});
    return set;
}

QString SimTokens::signedJwt(const QJsonObject &claims) const
{
    const QByteArray header = base64Url(R"({"alg":"HS256","typ":"JWT"})");
    const QByteArray payload = base64Url(QJsonDocument(claims).toJson(QJsonDocument::Compact));
    const QByteArray signingInput = header + '.' + payload;
    const QByteArray signature = QMessageAuthenticationCode::hash(signingInput, m_secret, QCryptographicHash::Sha256);
    return QString::fromLatin1(signingInput + '.' + base64Url(signature));
}

QString bearerToken(const SimRequest &request)
{
    const QByteArray value = request.header("Authorization");
    return value.startsWith("Bearer ") ? QString::fromUtf8(value.mid(7)) : QString();
}

SimReply unauthorizedReply()
{
    return SimReply::error(401, QStringLiteral("Unauthorized"), QStringLiteral("unauthorized"));
}

SimHandler requireAccessToken(ServiceSim &sim,
                              std::function<SimReply(const SimRequest &, const SimTokens::Account &)> handler)
{
    return [&sim, handler = std::move(handler)](const SimRequest &request) {
        const auto account = SimTokens::of(sim).accountForAccessToken(bearerToken(request));
        return account ? handler(request, *account) : unauthorizedReply();
    };
}
