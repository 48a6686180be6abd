#pragma once

#include <QString>
#include <memory>

#include "core/servers/ServersCacheProtocol.h"

// The catalogue as a pretty-printed JSON file, "Servers/cached_servers.json" in the caches folder.
class ServersCache final : public ServersCacheProtocol
{
public:
    static QString defaultCachesDirectory();

    // Creates the "Servers" folder when missing. Throws CacheError when `cachesDirectory` is
    // empty, ServersCacheError when the folder cannot be created.
    explicit ServersCache(const QString &cachesDirectory = defaultCachesDirectory());

    void saveServers(const QList<ServerObjectPtr> &servers) override;
    std::optional<QList<ServerObjectPtr>> getServers() override;
    void clearCache() override;

    QString filePath() const;

private:
    QString m_cacheDirectory;
};

// Keeps nothing: the catalogue then starts empty on every run.
class NoServersCache final : public ServersCacheProtocol
{
public:
    void saveServers(const QList<ServerObjectPtr> &) override {}
    std::optional<QList<ServerObjectPtr>> getServers() override { return std::nullopt; }
    void clearCache() override {}
};

// The file cache, or, when its folder cannot be had, a logged fall-back to no cache: a missing
// cache costs only the start-up list, so it must not stop the application.
std::unique_ptr<ServersCacheProtocol> createServersCache(const QString &cachesDirectory = ServersCache::defaultCachesDirectory());
