#pragma once

#include <memory>

#include "platform/secretstore/InMemorySecretStore.h"

// The desktop's secret store as a restart of the client finds it: every client made by a journey
// reads and writes the same items.
class SharedSecretStore final : public SecretStoreProtocol
{
public:
    explicit SharedSecretStore(std::shared_ptr<InMemorySecretStore> items) : m_items(std::move(items)) {}

    QCoro::Task<std::optional<QByteArray>> read(QString service, QString account) override
    {
        return m_items->read(std::move(service), std::move(account));
    }
    QCoro::Task<> write(QString service, QString account, QByteArray secret) override
    {
        return m_items->write(std::move(service), std::move(account), std::move(secret));
    }
    QCoro::Task<> remove(QString service, QString account) override
    {
        return m_items->remove(std::move(service), std::move(account));
    }

private:
    std::shared_ptr<InMemorySecretStore> m_items;
};
