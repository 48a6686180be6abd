#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

#include "tools/servicesim/core/SimStateFile.h"
#include "tools/servicesim/core/SimTypes.h"

class ServiceSim;

// The service's accounts and tokens: one-time sign-in codes, JWT access tokens that expire,
// refresh tokens that rotate on use and recovery tokens. One instance per local service; with a
// state directory they outlive its restarts, each change written at once.
class SimTokens final : public QObject
{
    Q_OBJECT
public:
    struct Account
    {
        QString email;
        QString password;
        QString userId;
        bool twoFactorEnabled = false;
        bool isTest = false;
    };
    struct TokenSet
    {
        QString accessToken;
        QString refreshToken;
        QString recoveryToken;
        QString email;
    };
    struct Device
    {
        QString id;
        QString userAgent;
    };

    // The instance of `sim`, made on first use with one account "user@example.com" / "password".
    static SimTokens &of(ServiceSim &sim);

    void addAccount(Account account);
    std::optional<Account> account(const QString &email) const;
    std::optional<Account> checkPassword(const QString &email, const QString &password) const;

    // A one-time code that /v1/token exchanges for a token set (also what the web sign-in hands
    // back); random unless `code` is given.
    QString issueSignInCode(const QString &email, QString code = {});
    // A sign-in code or a recovery token; a code works once, a recovery token until the next exchange.
    std::optional<TokenSet> exchange(const QString &codeOrRecoveryToken, const Device &device);
    // Rotates: the refresh token given is spent, a new set is returned. Access tokens issued
    // before stay valid until they expire.
    std::optional<TokenSet> refresh(const QString &refreshToken);
    // How often a refresh token that had already been spent was sent again (and refused).
    int spentRefreshTokenReuses() const { return m_spentRefreshReuses; }
    // The account of a valid, unexpired, unrevoked access token.
    std::optional<Account> accountForAccessToken(const QString &accessToken) const;
    void revoke(const QString &accessToken);

    // Knobs for tests.
    void setAccessLifetime(std::chrono::seconds lifetime);
    void setNow(std::function<qint64()> secondsSinceEpoch);
    void expireAccessTokens();  // every access token issued so far stops working
    void revokeRefreshTokens(); // every refresh token issued so far is refused

private:
    explicit SimTokens(ServiceSim &sim);
    TokenSet issue(const Account &account, const Device &device);
    QJsonObject toJson() const;
    void restore(const QJsonObject &state);
    void save() const;
    QString signedJwt(const QJsonObject &claims) const;
    qint64 now() const;

    struct AccessGrant
    {
        QString email;
        qint64 expiresAt = 0;
    };
    struct RefreshGrant
    {
        QString email;
        Device device;
    };
    QHash<QString, Account> m_accounts;
    QHash<QString, QString> m_signInCodes;    // code -> e-mail
    QHash<QString, RefreshGrant> m_recovery;  // recovery token -> grant
    QHash<QString, RefreshGrant> m_refresh;   // refresh token -> grant
    QHash<QString, AccessGrant> m_access;     // access token -> grant
    QSet<QString> m_spentRefresh;
    int m_spentRefreshReuses = 0;
    std::chrono::seconds m_accessLifetime{3600};
    std::function<qint64()> m_now;
    QByteArray m_secret;
    std::optional<SimStateFile> m_file;
};

// The bearer token of a request, or empty.
QString bearerToken(const SimRequest &request);

// The service's refusal of a missing, expired or unknown token.
SimReply unauthorizedReply();

// A route of a protected path: answers 401 unless the request carries a valid access token.
SimHandler requireAccessToken(ServiceSim &sim,
                              std::function<SimReply(const SimRequest &, const SimTokens::Account &)> handler);
