#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include <qcorotask.h>

#include "platform/secretstore/SecretStoreError.h"

// The desktop's store of secrets: one item per service and account.
class SecretStoreProtocol
{
public:
    virtual ~SecretStoreProtocol() = default;

    // Absent when no item is stored; throws SecretStoreError.
    virtual QCoro::Task<std::optional<QByteArray>> read(QString service, QString account) = 0;
    // Adds the item or replaces its secret; throws SecretStoreError.
    virtual QCoro::Task<> write(QString service, QString account, QByteArray secret) = 0;
    // Removing an item that is not stored succeeds; throws SecretStoreError.
    virtual QCoro::Task<> remove(QString service, QString account) = 0;

    // An opaque text naming a stored item, for another layer to resolve later;
    // throws SecretStoreError (Read) when the item is not stored.
    QCoro::Task<QString> persistentReference(QString service, QString account);
    // The secret of the item a reference names; absent when the item is gone or the
    // text is no reference; throws SecretStoreError.
    QCoro::Task<std::optional<QByteArray>> resolveReference(QString reference);
};
