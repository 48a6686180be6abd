/*
 * Wraps a HostedRemoteConfig. It registers the app version as the default of the force-update key,
 * keeps the minimum fetch interval at kMinimumFetchInterval seconds and reads typed values. After
 * each fetch that does not throw, the interval is applied again and configFetched(true) is
 * emitted.
 */
#include "core/remoteconfig/RemoteConfigService.h"

#include <QPointer>
#include <cmath>
#include <limits>

#include "core/remoteconfig/RemoteConfigKeys.h"
#include "platform/hosted/HostedRemoteConfig.h"

RemoteConfigService::RemoteConfigService(HostedRemoteConfig &remoteConfig, const QString &appVersion, QObject *parent)
    : RemoteConfigServiceProtocol(parent), m_remoteConfig(remoteConfig)
{
    m_remoteConfig.setDefaults({{RemoteConfigKeys::forceUpdateVersion, appVersion}});
    // Applied at construction so the first fetch already uses the 10-second interval.
    applyMinimumFetchInterval();
}

QCoro::Task<> RemoteConfigService::fetchAndActivate()
{
    QPointer self(this);
    co_await m_remoteConfig.fetchAndActivate();
    // If the service was destroyed while the fetch ran, none of its members are touched and no
    // signal is sent.
    if (!self)
        co_return;
    applyMinimumFetchInterval();
    emit configFetched(true);
}

QString RemoteConfigService::getString(const QString &key) const
{
    return m_remoteConfig.value(key).stringValue();
}

bool RemoteConfigService::getBool(const QString &key) const
{
    return m_remoteConfig.value(key).boolValue();
}

qint64 RemoteConfigService::getInt(const QString &key) const
{
    const double number = m_remoteConfig.value(key).numberValue();
    // NaN and both infinities give 0.
    if (!std::isfinite(number))
        return 0;
    // Clamping keeps the conversion in range, e.g. 1e19 becomes 9223372036854774784; fractions
    // truncate toward zero, so 2.9 gives 2 and -2.9 gives -2.
    constexpr double limit = 9223372036854774784.0; // the largest double below 2^63
    return qint64(std::clamp(number, -limit, limit));
}

double RemoteConfigService::getDouble(const QString &key) const
{
    return m_remoteConfig.value(key).numberValue();
}

void RemoteConfigService::applyMinimumFetchInterval()
{
    // Reads the current settings and overwrites only the interval, so the other settings are kept.
    HostedRemoteConfig::Settings settings = m_remoteConfig.settings();
    settings.minimumFetchInterval = kMinimumFetchInterval;
    m_remoteConfig.setSettings(settings);
}
