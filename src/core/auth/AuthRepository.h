#pragma once

#include <QString>
#include <optional>

#include <qcorotask.h>

#include "core/model/SignInRecords.h"

class AuthAPIServiceProtocol;
class KeyChainStorageProtocol;
class TokenFileStorageProtocol;

// The sign-in links (fetched once), e-mail sign-in, the private account pages and logout.
class AuthRepositoryProtocol
{
public:
    virtual ~AuthRepositoryProtocol() = default;
    virtual std::optional<AuthLinksModel> cachedAuthLinks() const = 0;
    virtual QCoro::Task<AuthLinksModel> fetchAuthLinks() = 0;
    virtual QCoro::Task<AuthCodeResponse> auth(QString email, QString password) = 0;
    // Both send the stored access token (empty when none); a keychain error is thrown.
    virtual QCoro::Task<TwoFactorAuthLinkModel> fetchTwoFactorAuthLinks() = 0;
    virtual QCoro::Task<PrivateLinkModel> fetchReferralPageLink() = 0;
    // The logout request while a token is stored, then always the local clean-up; never throws.
    virtual QCoro::Task<> logout() = 0;
    virtual void clearCachedAuthLinksModel() = 0;
};

class AuthRepository final : public AuthRepositoryProtocol
{
public:
    AuthRepository(AuthAPIServiceProtocol &authAPIService, KeyChainStorageProtocol &keyChainStorage,
                   TokenFileStorageProtocol &tokenFileStorage);

    std::optional<AuthLinksModel> cachedAuthLinks() const override { return m_cachedAuthLinksModel; }
    QCoro::Task<AuthLinksModel> fetchAuthLinks() override;
    QCoro::Task<AuthCodeResponse> auth(QString email, QString password) override;
    QCoro::Task<TwoFactorAuthLinkModel> fetchTwoFactorAuthLinks() override;
    QCoro::Task<PrivateLinkModel> fetchReferralPageLink() override;
    QCoro::Task<> logout() override;
    void clearCachedAuthLinksModel() override;

    // The link with "r=1" added: appended as "&r=1" to a link that has a query, else
    // inserted as "?r=1" before any fragment.
    static QString withReturnMarker(const QString &link);

private:
    QCoro::Task<> deleteStoredTokens();

    std::optional<AuthLinksModel> m_cachedAuthLinksModel;
    AuthAPIServiceProtocol &m_authAPIService;
    KeyChainStorageProtocol &m_keyChainStorage;
    TokenFileStorageProtocol &m_tokenFileStorage;
};
