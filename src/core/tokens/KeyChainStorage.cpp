/*
 * Keeps each logical key as its own account of one service in the secret store, with a per-account
 * cache and generation counter around every store read, write and delete. save and remove bump the
 * generation and drop the cached value before awaiting the store. save and load cache their result
 * only if the generation is unchanged when the await returns. Store failures become KeychainError
 * carrying the store's code. The token-model methods chain these steps, and the VPN and device-ID
 * methods forward to them.
 */
#include "core/tokens/KeyChainStorage.h"

#include <QStringDecoder>

#include "core/model/KeychainError.h"
#include "core/tokens/TokensLog.h"
#include "core/tokens/TokenSummary.h"

using namespace std::chrono_literals;

KeyChainStorage::KeyChainStorage(SecretStoreProtocol &store, Clock &clock) : m_store(store), m_clock(clock) {}

QString KeyChainStorage::account(KeychainKey key)
{
    switch (key) {
    case KeychainKey::accessToken:
        return QStringLiteral("access_token");
    case KeychainKey::refreshToken:
        return QStringLiteral("refresh_token");
    case KeychainKey::email:
        return QStringLiteral("email");
    case KeychainKey::vpnPassword:
        return QStringLiteral("vpn_password");
    case KeychainKey::deviceID:
        return QStringLiteral("device_id");
    }
    // Every KeychainKey needs a case above; the switch has no fallback name.
    Q_UNREACHABLE();
}

quint64 KeyChainStorage::invalidate(const QString &account)
{
    m_cache.remove(account);
    // operator[] inserts 0 for a new account, so its first invalidation returns 1, while load's
    // value() on an untouched account reads 0.
    return ++m_generations[account];
}

QCoro::Task<> KeyChainStorage::save(KeychainKey key, QString value)
{
    const QString name = account(key);
    // Invalidated before the await, so a load already in flight caches nothing, and a failed write
    // leaves no cached value behind.
    const quint64 generation = invalidate(name);
    try {
        co_await watched(m_clock.container(), m_store.write(service, name, value.toUtf8()));
    } catch (const SecretStoreError &error) {
        throw KeychainError(KeychainError::saveError, error.code());
    }
    // Example: save A takes generation 1, and save B takes 2 while A's write is pending; A then
    // sees 2 ≠ 1 and caches nothing, and B caches its value.
    if (m_generations.value(name) == generation)
        m_cache.insert(name, value);
}

QCoro::Task<std::optional<QString>> KeyChainStorage::load(KeychainKey key)
{
    const QString name = account(key);
    const auto cached = m_cache.constFind(name);
    if (cached != m_cache.cend())
        co_return *cached;

    // Read without bumping: loads do not invalidate each other.
    const quint64 generation = m_generations.value(name);
    std::optional<QByteArray> bytes;
    try {
        bytes = co_await watched(m_clock.container(), m_store.read(service, name));
    } catch (const SecretStoreError &error) {
        throw KeychainError(KeychainError::readError, error.code());
    }
    // A missing item is not cached, so each later load asks the store again.
    if (!bytes)
        co_return std::nullopt;

    // Stateless: each decode stands alone. Invalid UTF-8 throws dataError instead of yielding
    // replacement characters, and nothing is cached.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(*bytes);
    if (utf8.hasError())
        throw KeychainError(KeychainError::dataError);
    // a write or delete that began meanwhile makes this value stale
    if (m_generations.value(name) == generation)
        m_cache.insert(name, text);
    co_return text;
}

QCoro::Task<> KeyChainStorage::remove(KeychainKey key)
{
    const QString name = account(key);
    // The new generation keeps loads already in flight from refilling the cache with the deleted
    // value.
    invalidate(name);
    try {
        co_await watched(m_clock.container(), m_store.remove(service, name));
    } catch (const SecretStoreError &error) {
        throw KeychainError(KeychainError::deleteError, error.code());
    }
}

QCoro::Task<> KeyChainStorage::saveTokenDataModel(TokenDataModel model)
{
    // Sequential: a failing save throws and leaves the earlier items written.
    co_await save(KeychainKey::accessToken, model.accessToken);
    co_await save(KeychainKey::refreshToken, model.refreshToken);
    if (model.email)
        co_await save(KeychainKey::email, *model.email);
    qCInfo(lcTokens).noquote() << QStringLiteral("💾 [KeyChainStorage] Tokens added to Keychain\n")
                                      + formatTokenInfo(model);
}

QCoro::Task<std::optional<TokenDataModel>> KeyChainStorage::getTokenDataModel()
{
    // a freshly written item can take a moment to show in the store
    constexpr int attempts = 3;
    // Both tokens are read again on each pass; a cached token is returned without asking the
    // store.
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        const std::optional<QString> accessToken = co_await load(KeychainKey::accessToken);
        const std::optional<QString> refreshToken = co_await load(KeychainKey::refreshToken);
        if (accessToken && refreshToken) {
            // The e-mail is read once both tokens are present; its absence is not retried.
            const std::optional<QString> email = co_await load(KeychainKey::email);
            co_return TokenDataModel{.accessToken = *accessToken, .refreshToken = *refreshToken, .email = email};
        }
        // The wait doubles: 100 ms after the first pass and 200 ms after the second. After the
        // third pass it falls through to none.
        if (attempt < attempts)
            co_await m_clock.sleep(100ms * (1 << (attempt - 1)));
    }
    qCInfo(lcTokens).noquote() << QStringLiteral("⚠️ [KeyChainStorage] Tokens missing in Keychain");
    co_return std::nullopt;
}

QCoro::Task<> KeyChainStorage::deleteTokenDataModel()
{
    // These loads only decide whether the deletion is logged.
    bool hadTokens = false;
    try {
        const std::optional<QString> accessToken = co_await load(KeychainKey::accessToken);
        hadTokens = accessToken.has_value();
        if (!hadTokens) {
            const std::optional<QString> refreshToken = co_await load(KeychainKey::refreshToken);
            hadTokens = refreshToken.has_value();
        }
    } catch (const KeychainError &) {
        hadTokens = false; // only decides whether the deletion is reported
    }
    // A failing remove throws here and skips the later removals and clearCache.
    for (const KeychainKey key : {KeychainKey::accessToken, KeychainKey::refreshToken, KeychainKey::email})
        co_await remove(key);
    // Clears every account's cached value, the VPN password and device ID included; their items
    // stay in the store.
    clearCache();
    if (hadTokens)
        qCInfo(lcTokens).noquote() << QStringLiteral("🗑️ [KeyChainStorage] Tokens deleted from Keychain");
}

QCoro::Task<QString> KeyChainStorage::saveVPNPassword(QString password)
{
    co_await save(KeychainKey::vpnPassword, password);
    const QString name = account(KeychainKey::vpnPassword);
    try {
        // Asked after the save succeeded, so a failure here is reported as readError while the
        // password stays stored.
        QString reference = co_await watched(m_clock.container(), m_store.persistentReference(service, name));
        co_return reference;
    } catch (const SecretStoreError &error) {
        throw KeychainError(KeychainError::readError, error.code());
    }
}

QCoro::Task<std::optional<QString>> KeyChainStorage::getVPNPassword()
{
    // Forwards the inner task without a coroutine frame of its own.
    return load(KeychainKey::vpnPassword);
}

QCoro::Task<> KeyChainStorage::deleteVPNPassword()
{
    return remove(KeychainKey::vpnPassword);
}

QCoro::Task<> KeyChainStorage::saveDeviceID(QString deviceID)
{
    return save(KeychainKey::deviceID, std::move(deviceID));
}

QCoro::Task<std::optional<QString>> KeyChainStorage::getDeviceID()
{
    return load(KeychainKey::deviceID);
}

QCoro::Task<> KeyChainStorage::deleteDeviceID()
{
    return remove(KeychainKey::deviceID);
}

void KeyChainStorage::clearCache()
{
    m_cache.clear();
}
