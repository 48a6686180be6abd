#pragma once

#include <chrono>

#include "platform/secretstore/SecretStoreProtocol.h"

// The desktop session's secret store (Secret Service or KWallet) through QtKeychain.
class SecretStore final : public SecretStoreProtocol
{
public:
    // A call that has not ended after `timeout` fails, so a stuck unlock prompt cannot hang its caller.
    explicit SecretStore(std::chrono::milliseconds timeout = std::chrono::seconds(60));

    QCoro::Task<std::optional<QByteArray>> read(QString service, QString account) override;
    QCoro::Task<> write(QString service, QString account, QByteArray secret) override;
    QCoro::Task<> remove(QString service, QString account) override;

private:
    std::chrono::milliseconds m_timeout;
};
