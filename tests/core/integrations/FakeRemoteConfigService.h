/*
 * Remote configuration double: tests fill values and set failFetch. fetchAndActivate counts each
 * call, including failed ones, and throws when told to fail; otherwise it emits
 * configFetched(true). The getters parse stored strings, so a missing key reads as empty, false or
 * 0.
 */
#pragma once

#include <QHash>

#include "core/remoteconfig/RemoteConfigService.h"

// Remote configuration with values set by the test; a fetch succeeds unless told to fail.
class FakeRemoteConfigService final : public RemoteConfigServiceProtocol
{
public:
    QHash<QString, QString> values;
    bool failFetch = false;
    int fetches = 0;

    QCoro::Task<> fetchAndActivate() override
    {
        ++fetches;
        // Thrown inside the coroutine, so the failure reaches whoever awaits the task.
        if (failFetch)
            throw std::runtime_error("offline");
        emit configFetched(true);
        co_return;
    }
    QString getString(const QString &key) const override { return values.value(key); }
    // Only the exact string "true" counts as true.
    bool getBool(const QString &key) const override { return values.value(key) == u"true"; }
    qint64 getInt(const QString &key) const override { return values.value(key).toLongLong(); }
    double getDouble(const QString &key) const override { return values.value(key).toDouble(); }
};
