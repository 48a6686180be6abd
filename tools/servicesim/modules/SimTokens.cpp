/*
 * Keeps the simulated service's accounts and tokens in memory and, when the service has a state
 * directory, mirrors them to sessions.json after each change. Sign-in codes and recovery tokens
 * are exchanged for a token set through issue(), which signs a JWT access token and records it
 * with its expiry next to a fresh refresh token and recovery token. refresh() spends a refresh
 * token and issues again. accountForAccessToken() decides validity by lookup against an injectable
 * clock, and requireAccessToken() wraps route handlers with that check.
 */
#include "tools/servicesim/modules/SimTokens.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QUuid>

#include "tools/servicesim/core/ServiceSim.h"

using namespace Qt::StringLiterals;

namespace {

QString randomToken(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    // Fills bytes / 4 random 32-bit words; the callers pass 24 and 32, giving 32 and 43 characters
    // of unpadded base64url.
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(raw.data()), bytes / 4);
    return QString::fromLatin1(raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QByteArray base64Url(const QByteArray &bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

} // namespace

// m_now is set in the initializer list because restore(), called from the body, compares stored
// expiry times against it.
SimTokens::SimTokens(ServiceSim &sim)
    : QObject(&sim)
    , m_now([] { return QDateTime::currentSecsSinceEpoch(); })
    , m_secret(randomToken(32).toLatin1())
{
    setObjectName(QStringLiteral("SimTokens"));
    // The default account is added before m_file exists, so its save() writes nothing. restore()
    // then loads the stored accounts, and a stored account with the same e-mail replaces the
    // default one.
    addAccount({.email = QStringLiteral("user@example.com"), .password = QStringLiteral("password")});
    if (!sim.stateDirectory().isEmpty()) {
        m_file.emplace(QDir(sim.stateDirectory()).filePath(u"sessions.json"_s));
        restore(m_file->read());
    }
}

SimTokens &SimTokens::of(ServiceSim &sim)
{
    // Found by object name among direct children only; being parented to the sim, the instance is
    // deleted with it.
    if (auto *existing = sim.findChild<SimTokens *>(QStringLiteral("SimTokens"), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new SimTokens(sim);
}

void SimTokens::addAccount(Account account)
{
    if (account.userId.isEmpty())
        account.userId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_accounts.insert(account.email, account);
    save();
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
    save();
    return code;
}

std::optional<SimTokens::TokenSet> SimTokens::exchange(const QString &codeOrRecoveryToken, const Device &device)
{
    // QHash::take reads and removes the code in one step, so a code is spent even when its account
    // no longer exists. A code that is not found gives an empty e-mail and falls through to the
    // recovery tokens.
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
    // The recovery token is removed only after its account is found; issue() then hands out a new
    // one.
    m_recovery.remove(codeOrRecoveryToken);
    return issue(*owner, device);
}

std::optional<SimTokens::TokenSet> SimTokens::refresh(const QString &refreshToken)
{
    const auto grant = m_refresh.constFind(refreshToken);
    if (grant == m_refresh.constEnd()) {
        // Only tokens spent here count as reuses; tokens cleared by revokeRefreshTokens() or never
        // issued are refused without counting.
        if (m_spentRefresh.contains(refreshToken))
            ++m_spentRefreshReuses;
        return std::nullopt;
    }
    const RefreshGrant spent = *grant;
    // The token is spent before the account check, so it cannot be used again even when its
    // account has gone.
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
    // Expiry is exclusive: a token issued at 1000 with the default 3600-second lifetime expires at
    // 4600 and is refused from that second on. Only the token's entry in m_access counts here; the
    // JWT signature is not checked.
    if (grant == m_access.constEnd() || now() >= grant->expiresAt)
        return std::nullopt;
    return account(grant->email);
}

void SimTokens::revoke(const QString &accessToken)
{
    m_access.remove(accessToken);
    save();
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
    // With expiresAt at 0 every later now() refuses these tokens, and restore() drops them on the
    // next start.
    for (auto &grant : m_access)
        grant.expiresAt = 0;
    save();
}

void SimTokens::revokeRefreshTokens()
{
    m_refresh.clear();
    save();
}

qint64 SimTokens::now() const
{
    return m_now();
}

SimTokens::TokenSet SimTokens::issue(const Account &account, const Device &device)
{
    const qint64 issuedAt = now();
    // With the default lifetime of 3600 seconds, exp is issuedAt + 3600 and refresh_at is issuedAt
    // + 2880.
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
    // The random jti makes two tokens issued for the same account in the same second differ, so
    // they do not collide as m_access keys.
    TokenSet set{.accessToken = signedJwt(claims),
                 .refreshToken = randomToken(32),
                 .recoveryToken = randomToken(32),
                 .email = account.email};
    // All three grants are recorded before the one save(), so the file is written once with the
    // whole set.
    m_access.insert(set.accessToken, {account.email, issuedAt + lifetime});
    m_refresh.insert(set.refreshToken, {account.email, device});
    m_recovery.insert(set.recoveryToken, {account.email, device});
    save();
    return set;
}

// Serialises each map in the shape restore() reads. m_spentRefreshReuses is not written, so the
// reuse count starts at zero after a restart.
QJsonObject SimTokens::toJson() const
{
    QJsonArray accounts;
    for (const Account &account : m_accounts)
        accounts.append(QJsonObject{{u"email"_s, account.email},
                                    {u"password"_s, account.password},
                                    {u"userId"_s, account.userId},
                                    {u"twoFactorEnabled"_s, account.twoFactorEnabled},
                                    {u"isTest"_s, account.isTest}});
    QJsonObject codes;
    for (auto code = m_signInCodes.cbegin(); code != m_signInCodes.cend(); ++code)
        codes.insert(code.key(), code.value());
    const auto grants = [](const QHash<QString, RefreshGrant> &byToken) {
        QJsonObject json;
        for (auto grant = byToken.cbegin(); grant != byToken.cend(); ++grant)
            json.insert(grant.key(), QJsonObject{{u"email"_s, grant->email},
                                                 {u"deviceId"_s, grant->device.id},
                                                 {u"userAgent"_s, grant->device.userAgent}});
        return json;
    };
    QJsonObject access;
    for (auto grant = m_access.cbegin(); grant != m_access.cend(); ++grant)
        access.insert(grant.key(), QJsonObject{{u"email"_s, grant->email}, {u"expiresAt"_s, grant->expiresAt}});
    return {{u"accounts"_s, accounts},
            {u"signInCodes"_s, codes},
            {u"refresh"_s, grants(m_refresh)},
            {u"recovery"_s, grants(m_recovery)},
            {u"access"_s, access},
            {u"spentRefresh"_s, QJsonArray::fromStringList(m_spentRefresh.values())}};
}

void SimTokens::restore(const QJsonObject &state)
{
    for (const QJsonValue &value : state.value(u"accounts"_s).toArray()) {
        const QJsonObject account = value.toObject();
        const QString email = account.value(u"email"_s).toString();
        m_accounts.insert(email, {.email = email,
                                  .password = account.value(u"password"_s).toString(),
                                  .userId = account.value(u"userId"_s).toString(),
                                  .twoFactorEnabled = account.value(u"twoFactorEnabled"_s).toBool(),
                                  .isTest = account.value(u"isTest"_s).toBool()});
    }
    const QJsonObject codes = state.value(u"signInCodes"_s).toObject();
    for (auto code = codes.begin(); code != codes.end(); ++code)
        m_signInCodes.insert(code.key(), code->toString());
    const auto grants = [&state](const QString &key) {
        QHash<QString, RefreshGrant> byToken;
        const QJsonObject json = state.value(key).toObject();
        for (auto entry = json.begin(); entry != json.end(); ++entry) {
            const QJsonObject grant = entry->toObject();
            byToken.insert(entry.key(), {grant.value(u"email"_s).toString(),
                                         {grant.value(u"deviceId"_s).toString(), grant.value(u"userAgent"_s).toString()}});
        }
        return byToken;
    };
    // Refresh and recovery grants share one shape, so one reader builds both maps, replacing
    // whatever they held.
    m_refresh = grants(u"refresh"_s);
    m_recovery = grants(u"recovery"_s);
    const QJsonObject access = state.value(u"access"_s).toObject();
    for (auto entry = access.begin(); entry != access.end(); ++entry) {
        const QJsonObject grant = entry->toObject();
        const qint64 expiresAt = grant.value(u"expiresAt"_s).toInteger();
        if (expiresAt > now())  // an expired one would only be refused
            m_access.insert(entry.key(), {grant.value(u"email"_s).toString(), expiresAt});
    }
    for (const QJsonValue &token : state.value(u"spentRefresh"_s).toArray())
        m_spentRefresh.insert(token.toString());
}

void SimTokens::save() const
{
    if (m_file)
        m_file->write(toJson());
}

QString SimTokens::signedJwt(const QJsonObject &claims) const
{
    const QByteArray header = base64Url(R"({"alg":"HS256","typ":"JWT"})");
    const QByteArray payload = base64Url(QJsonDocument(claims).toJson(QJsonDocument::Compact));
    const QByteArray signingInput = header + '.' + payload;
    // HMAC-SHA256 over header.payload with a secret drawn per instance. The secret is not saved,
    // so signatures change across restarts, while stored tokens still work by lookup.
    const QByteArray signature = QMessageAuthenticationCode::hash(signingInput, m_secret, QCryptographicHash::Sha256);
    return QString::fromLatin1(signingInput + '.' + base64Url(signature));
}

QString bearerToken(const SimRequest &request)
{
    const QByteArray value = request.header("Authorization");
    // The scheme prefix is matched case-sensitively with its single space; mid(7) drops exactly
    // those seven characters.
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
        // SimTokens::of runs on each request, so the first protected request creates the instance
        // if nothing else has.
        const auto account = SimTokens::of(sim).accountForAccessToken(bearerToken(request));
        return account ? handler(request, *account) : unauthorizedReply();
    };
}
