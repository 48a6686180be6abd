#pragma once

#include <QObject>
#include <optional>

#include "core/model/AppVersionInfo.h"

class RemoteConfigServiceProtocol;

class VersionCheckServiceProtocol : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // The published latest-version record; none when absent or unreadable.
    virtual std::optional<AppVersionInfo> getLatestVersionInfo() const = 0;
    // Whether the running version is older than the published one.
    virtual bool isUpdateAvailable() const = 0;

signals:
    // Reserved for a forced update; never sent.
    void isNeedForceUpdate();
};

class VersionCheckService final : public VersionCheckServiceProtocol
{
    Q_OBJECT
public:
    // `appVersion` is the running application's short version.
    VersionCheckService(RemoteConfigServiceProtocol &remoteConfigService, QString appVersion,
                        QObject *parent = nullptr);

    std::optional<AppVersionInfo> getLatestVersionInfo() const override;
    bool isUpdateAvailable() const override;

private:
    RemoteConfigServiceProtocol &m_remoteConfigService;
    QString m_appVersion;
};
