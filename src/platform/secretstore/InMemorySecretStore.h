#pragma once

#include <QHash>
#include <QObject>
#include <QPair>
#include <optional>

#include "platform/secretstore/SecretStoreProtocol.h"

// Secrets kept in memory, for tests: calls can be made to fail and reads held back.
class InMemorySecretStore final : public QObject, public SecretStoreProtocol
{
    Q_OBJECT
public:
    using QObject::QObject;

    QCoro::Task<std::optional<QByteArray>> read(QString service, QString account) override;
    QCoro::Task<> write(QString service, QString account, QByteArray secret) override;
    QCoro::Task<> remove(QString service, QString account) override;

    // Every later call of `operation` fails with `code`, until set back to std::nullopt.
    void setFailure(SecretStoreError::Operation operation, std::optional<int> code);
    // While held, a read takes the stored value at once but answers only after releaseReads().
    void holdReads() { m_holdReads = true; }
    void releaseReads();

    // The store as it is, without counting as a call.
    std::optional<QByteArray> item(const QString &service, const QString &account) const;
    void setItem(const QString &service, const QString &account, const QByteArray &secret);
    int readCount() const { return m_reads; }
    int writeCount() const { return m_writes; }

signals:
    void readsReleased();

private:
    void failIfSet(SecretStoreError::Operation operation, const QString &account) const;

    QHash<QPair<QString, QString>, QByteArray> m_items;
    QHash<SecretStoreError::Operation, int> m_failures;
    bool m_holdReads = false;
    int m_reads = 0;
    int m_writes = 0;
};
