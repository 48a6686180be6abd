#pragma once

#include <QList>
#include <QObject>

#include "core/model/ServerObject.h"

// The locations connected to last, newest first, kept in the settings store.
class RecentConnectionsServiceProtocol : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~RecentConnectionsServiceProtocol() override = default;

    // The list the last add of this process stored; empty before it, whatever the store holds.
    virtual QList<ServerObjectPtr> recentConnections() const = 0;
    virtual void addRecentConnection(ServerObjectPtr server) = 0;
    // The stored list, read afresh on every call.
    virtual QList<ServerObjectPtr> getRecentConnections() const = 0;
    // Stores the empty list; publishes nothing.
    virtual void clearRecentConnections() = 0;
    // Stores the list as given (no de-duplication, no limit); publishes nothing.
    virtual void setRecentConnections(QList<ServerObjectPtr> servers) = 0;

signals:
    // After every add.
    void recentConnectionsChanged(const QList<ServerObjectPtr> &servers);
};
