#pragma once

#include <QHash>
#include <QStringList>

#include "core/remoteconfig/RemoteConfigService.h"
#include "core/update/AppUpdateService.h"

// Remote configuration whose values the test publishes.
class PublishedRemoteConfig final : public RemoteConfigServiceProtocol
{
public:
    QCoro::Task<> fetchAndActivate() override { co_return; }
    QString getString(const QString &key) const override { return values.value(key); }
    bool getBool(const QString &) const override { return false; }
    qint64 getInt(const QString &) const override { return 0; }
    double getDouble(const QString &) const override { return 0; }

    QHash<QString, QString> values;
};

// Records the updates it is asked to open.
class RecordingAppUpdateService final : public AppUpdateServiceProtocol
{
public:
    QCoro::Task<UpdateCheckResult> checkForUpdates() override { co_return UpdateCheckResult{}; }
    QCoro::Task<> refreshRemoteConfigAndOpenUpdate() override { co_return; }
    void openUpdate(const std::optional<QString> &downloadUrl) override
    {
        opened.append(downloadUrl.value_or(QStringLiteral("<none>")));
    }

    QStringList opened;
};
