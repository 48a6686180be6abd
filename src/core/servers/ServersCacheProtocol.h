#pragma once

#include <QList>
#include <optional>

#include "core/model/ServerObject.h"

// Keeps the last catalogue received from the API between runs.
class ServersCacheProtocol
{
public:
    virtual ~ServersCacheProtocol() = default;
    // Replaces what was stored; throws ServersCacheError.
    virtual void saveServers(const QList<ServerObjectPtr> &servers) = 0;
    // None when nothing is stored; throws ServersCacheError or DecodingError.
    virtual std::optional<QList<ServerObjectPtr>> getServers() = 0;
    virtual void clearCache() = 0;
};
