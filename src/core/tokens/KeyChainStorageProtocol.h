#pragma once

#include <QString>
#include <optional>

#include <qcorotask.h>

#include "core/model/TokenRecords.h"

// The signed-in user's tokens, the VPN password and the device identifier in the desktop's
// secret store, with an in-memory cache. Failures throw KeychainError; a missing item is none.
class KeyChainStorageProtocol
{
public:
    virtual ~KeyChainStorageProtocol() = default;

    // Writes access token, refresh token and, when present, e-mail; never the recovery token.
    virtual QCoro::Task<> saveTokenDataModel(TokenDataModel model) = 0;
    // Retries twice (after 100 and 200 ms) while either token is missing; none after that.
    virtual QCoro::Task<std::optional<TokenDataModel>> getTokenDataModel() = 0;
    virtual QCoro::Task<> deleteTokenDataModel() = 0;

    // Returns an opaque reference to the stored password that
    // SecretStoreProtocol::resolveReference turns back into it.
    virtual QCoro::Task<QString> saveVPNPassword(QString password) = 0;
    virtual QCoro::Task<std::optional<QString>> getVPNPassword() = 0;
    virtual QCoro::Task<> deleteVPNPassword() = 0;

    virtual QCoro::Task<> saveDeviceID(QString deviceID) = 0;
    virtual QCoro::Task<std::optional<QString>> getDeviceID() = 0;
    virtual QCoro::Task<> deleteDeviceID() = 0;

    // Forgets the cached values; the secret store is untouched.
    virtual void clearCache() = 0;
};
