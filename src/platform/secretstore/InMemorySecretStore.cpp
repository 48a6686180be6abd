/*
 * Test double of the secret store that keeps items in a hash keyed by the pair of service and
 * account. Every call first checks for an injected failure. Reads can also be parked on the
 * readsReleased signal until releaseReads is called.
 */
#include "platform/secretstore/InMemorySecretStore.h"

#include <qcorosignal.h>

QCoro::Task<std::optional<QByteArray>> InMemorySecretStore::read(QString service, QString account)
{
    // Counted before the failure check, so a read that throws still counts.
    ++m_reads;
    failIfSet(SecretStoreError::Operation::Read, account);
    // The value is taken before any wait, so a write made while this read is held does not change
    // what it returns.
    const std::optional<QByteArray> value = item(service, account);
    // Every held read awaits the same signal, so one releaseReads resumes all reads that are
    // waiting at that moment.
    if (m_holdReads)
        co_await qCoro(this, &InMemorySecretStore::readsReleased);
    co_return value;
}

QCoro::Task<> InMemorySecretStore::write(QString service, QString account, QByteArray secret)
{
    ++m_writes;
    failIfSet(SecretStoreError::Operation::Write, account);
    // An existing secret for the same pair is replaced.
    m_items.insert({service, account}, secret);
    co_return;
}

QCoro::Task<> InMemorySecretStore::remove(QString service, QString account)
{
    failIfSet(SecretStoreError::Operation::Remove, account);
    // Removing a pair that is not stored leaves the hash as it was, as the protocol requires.
    m_items.remove({service, account});
    co_return;
}

void InMemorySecretStore::setFailure(SecretStoreError::Operation operation, std::optional<int> code)
{
    if (code)
        m_failures.insert(operation, *code);
    else
        m_failures.remove(operation);
}

void InMemorySecretStore::releaseReads()
{
    // The flag is cleared before the signal, so reads that start after the release answer at once.
    m_holdReads = false;
    emit readsReleased();
}

std::optional<QByteArray> InMemorySecretStore::item(const QString &service, const QString &account) const
{
    const auto found = m_items.constFind({service, account});
    if (found == m_items.cend())
        return std::nullopt;
    return *found;
}

void InMemorySecretStore::setItem(const QString &service, const QString &account, const QByteArray &secret)
{
    m_items.insert({service, account}, secret);
}

void InMemorySecretStore::failIfSet(SecretStoreError::Operation operation, const QString &account) const
{
    const auto found = m_failures.constFind(operation);
    if (found != m_failures.cend())
        throw SecretStoreError(operation, *found, QStringLiteral("injected failure (%1)").arg(account));
}
