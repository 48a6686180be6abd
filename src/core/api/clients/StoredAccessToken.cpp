/*
 * Reads the token set from the keychain and yields its access token, or an empty string when none
 * is stored.
 */
#include "core/api/clients/StoredAccessToken.h"

#include "core/tokens/KeyChainStorageProtocol.h"

QCoro::Task<QString> storedAccessToken(KeyChainStorageProtocol &keyChainStorage)
{
    const auto tokens = co_await keyChainStorage.getTokenDataModel();
    co_return tokens ? tokens->accessToken : QString();
}
