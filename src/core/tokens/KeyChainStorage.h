#pragma once

#include <QHash>

#include "foundation/clock/Clock.h"
#include "core/tokens/KeyChainStorageProtocol.h"
#include "platform/secretstore/SecretStoreProtocol.h"

// Items of the service "com.varnhold.keychain", one account per value. The cache changes in
// the same step as the store call, and a read that a write or delete overtook caches nothing,
// so no stale value is ever served from it.
class KeyChainStorage final : public KeyChainStorageProtocol
{
public:
    static inline const QString service = QStringLiteral("com.varnhold.keychain");

    // `clock` times the waits between token reads; the store's jobs end with ContainerGone once
    // its container has gone.
    explicit KeyChainStorage(SecretStoreProtocol &store, Clock &clock = Clock::system());

    QCoro::Task<> saveTokenDataModel(TokenDataModel model) override;
    QCoro::Task<std::optional<TokenDataModel>> getTokenDataModel() override;
    QCoro::Task<> deleteTokenDataModel() override;
    QCoro::Task<QString> saveVPNPassword(QString password) override;
    QCoro::Task<std::optional<QString>> getVPNPassword() override;
    QCoro::Task<> deleteVPNPassword() override;
    QCoro::Task<> saveDeviceID(QString deviceID) override;
    QCoro::Task<std::optional<QString>> getDeviceID() override;
    QCoro::Task<> deleteDeviceID() override;
    void clearCache() override;

private:
    enum class KeychainKey { accessToken, refreshToken, email, vpnPassword, deviceID };
    static QString account(KeychainKey key);

    QCoro::Task<> save(KeychainKey key, QString value);
    QCoro::Task<std::optional<QString>> load(KeychainKey key);
    QCoro::Task<> remove(KeychainKey key);
    // A new generation for the account: reads begun before it cache nothing.
    quint64 invalidate(const QString &account);

    SecretStoreProtocol &m_store;
    Clock &m_clock;
    QHash<QString, QString> m_cache;
    QHash<QString, quint64> m_generations;
};
