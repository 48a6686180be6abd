#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <qcorotask.h>

#include "core/api/session/CancellationToken.h"
#include "core/model/ConnectionState.h"
#include "core/model/ConnectRecords.h"
#include "core/model/ServerObject.h"

// The catalogue of connectable locations, ordered by city code, and the credentials of a tunnel.
class ServersServiceProtocol : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual const QList<ServerObjectPtr> &servers() const = 0;
    // The first location whose city code is exactly `cityCode`; null when there is none.
    virtual ServerObjectPtr serverObject(const QString &cityCode) const = 0;
    // Forwarded to the servers repository as given; its errors reach the caller unchanged.
    // Cancelling `token` aborts the reply.
    virtual QCoro::Task<ConnectModel> connect(bool isFastest, ServerObjectPtr serverObject,
                                              LocationForConnect connectTo, CancellationToken token = {}) = 0;

signals:
    void serversChanged();
};
