#pragma once

#include "core/servers/RecentConnectionsServiceProtocol.h"

class UserDefaultsStorageProtocol;

class RecentConnectionsService final : public RecentConnectionsServiceProtocol
{
    Q_OBJECT
public:
    static constexpr qsizetype maxRecentConnections = 7;

    explicit RecentConnectionsService(UserDefaultsStorageProtocol &userDefaultsStorage);

    QList<ServerObjectPtr> recentConnections() const override { return m_recentConnections; }
    // Moves the first stored entry equal to `server` (if any) to the front as `server`; keeps the newest 7.
    void addRecentConnection(ServerObjectPtr server) override;
    QList<ServerObjectPtr> getRecentConnections() const override;
    void clearRecentConnections() override;
    void setRecentConnections(QList<ServerObjectPtr> servers) override;

private:
    UserDefaultsStorageProtocol &m_userDefaultsStorage;
    QList<ServerObjectPtr> m_recentConnections;
};
