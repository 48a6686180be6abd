/*
 * Keychain double that keeps token data in one public optional: saving replaces it, deleting
 * empties it, and reading returns a copy unless failReads is set. The VPN password and device ID
 * calls store nothing and return fixed or empty results.
 */
#pragma once

#include "core/model/KeychainError.h"
#include "core/tokens/KeyChainStorageProtocol.h"

// Tokens held in memory; reads can be made to fail.
class FakeKeyChainStorage final : public KeyChainStorageProtocol
{
public:
    QCoro::Task<> saveTokenDataModel(TokenDataModel model) override
    {
        tokens = std::move(model);
        co_return;
    }
    QCoro::Task<std::optional<TokenDataModel>> getTokenDataModel() override
    {
        // The throw happens inside the coroutine, so callers see the KeychainError when they await
        // the read.
        if (failReads)
            throw KeychainError(KeychainError::readError, -25300);
        std::optional<TokenDataModel> copy = tokens;  // QCoro moves from an lvalue given to co_return
        co_return copy;
    }
    QCoro::Task<> deleteTokenDataModel() override
    {
        tokens.reset();
        co_return;
    }
    QCoro::Task<QString> saveVPNPassword(QString) override { co_return QStringLiteral("ref"); }
    QCoro::Task<std::optional<QString>> getVPNPassword() override { co_return std::nullopt; }
    QCoro::Task<> deleteVPNPassword() override { co_return; }
    QCoro::Task<> saveDeviceID(QString) override { co_return; }
    QCoro::Task<std::optional<QString>> getDeviceID() override { co_return std::nullopt; }
    QCoro::Task<> deleteDeviceID() override { co_return; }
    void clearCache() override {}

    std::optional<TokenDataModel> tokens;
    bool failReads = false;
};
