/*
 * Stores the server catalogue as one JSON file under the caches folder. The constructor resolves
 * the folder and creates it when missing. Saving goes through QSaveFile, so the file is replaced
 * only on commit. getServers returns none when the file is absent and decodes it otherwise, and
 * clearCache deletes it. createServersCache falls back to NoServersCache when construction throws.
 */
#include "core/servers/ServersCache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>

#include "core/json/JsonReader.h"
#include "core/json/JsonWriter.h"
#include "core/model/CacheError.h"
#include "core/servers/ServersCacheError.h"
#include "core/servers/ServersLog.h"

namespace {

const QString kFolder = QStringLiteral("Servers");
const QString kFileName = QStringLiteral("cached_servers.json");

} // namespace

QString ServersCache::defaultCachesDirectory()
{
    // Qt returns an empty string when no cache location can be determined, which the constructor
    // rejects with CacheError.
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

ServersCache::ServersCache(const QString &cachesDirectory)
{
    if (cachesDirectory.isEmpty())
        throw CacheError(CacheError::directoryNotFound);
    m_cacheDirectory = QDir(cachesDirectory).filePath(kFolder);
    // An existing path is kept as is; otherwise mkpath also creates missing parents.
    if (QFileInfo::exists(m_cacheDirectory))
        return;
    if (!QDir().mkpath(m_cacheDirectory))
        throw ServersCacheError(QStringLiteral("cannot create the folder %1").arg(m_cacheDirectory));
}

QString ServersCache::filePath() const
{
    return QDir(m_cacheDirectory).filePath(kFileName);
}

void ServersCache::saveServers(const QList<ServerObjectPtr> &servers)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the previous catalogue.
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly))
        throw ServersCacheError(QStringLiteral("cannot write %1: %2").arg(filePath(), file.errorString()));
    file.write(QJsonDocument(toJsonValue(servers).toArray()).toJson(QJsonDocument::Indented));
    // commit also fails when an earlier write failed, so write errors surface here.
    if (!file.commit())
        throw ServersCacheError(QStringLiteral("cannot write %1: %2").arg(filePath(), file.errorString()));
}

std::optional<QList<ServerObjectPtr>> ServersCache::getServers()
{
    QFile file(filePath());
    // Only absence means none; an existing but empty or broken file reaches the decoder.
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw ServersCacheError(QStringLiteral("cannot read %1: %2").arg(filePath(), file.errorString()));
    // Decoding errors propagate to the caller.
    return JsonReader::listFromBody<ServerObject>(file.readAll());
}

void ServersCache::clearCache()
{
    QFile file(filePath());
    // A missing file counts as already cleared.
    if (file.exists() && !file.remove())
        throw ServersCacheError(QStringLiteral("cannot remove %1: %2").arg(filePath(), file.errorString()));
}

std::unique_ptr<ServersCacheProtocol> createServersCache(const QString &cachesDirectory)
{
    // Catches any std::exception, so both CacheError and ServersCacheError lead to the fallback.
    try {
        return std::make_unique<ServersCache>(cachesDirectory);
    } catch (const std::exception &error) {
        qCWarning(lcServers).noquote() << QStringLiteral("⚠️ [ServersCache] Running without a servers cache:")
                                       << error.what();
        return std::make_unique<NoServersCache>();
    }
}
