#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include <qcorotask.h>

#include "core/json/JsonReader.h"

class HostedRemoteConfig;

class RemoteConfigServiceProtocol : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Throws the hosted client's RemoteConfigFetchError; the active values stay then.
    virtual QCoro::Task<> fetchAndActivate() = 0;
    virtual QString getString(const QString &key) const = 0;
    virtual bool getBool(const QString &key) const = 0;
    virtual qint64 getInt(const QString &key) const = 0;
    virtual double getDouble(const QString &key) const = 0;

    // The key's text decoded as T (T::fromJson); none when empty or not a valid T.
    template <typename T>
    std::optional<T> getJSON(const QString &key) const
    {
        const QString text = getString(key);
        if (text.isEmpty())
            return std::nullopt;
        try {
            return decodeBody<T>(text.toUtf8());
        } catch (const DecodingError &) {
            return std::nullopt;
        }
    }

signals:
    // true once after every successful fetch.
    void configFetched(bool fetched);
};

class RemoteConfigService final : public RemoteConfigServiceProtocol
{
    Q_OBJECT
public:
    static constexpr double kMinimumFetchInterval = 10; // seconds

    // `appVersion` is the registered default of the force-update key.
    RemoteConfigService(HostedRemoteConfig &remoteConfig, const QString &appVersion, QObject *parent = nullptr);

    QCoro::Task<> fetchAndActivate() override;
    QString getString(const QString &key) const override;
    bool getBool(const QString &key) const override;
    qint64 getInt(const QString &key) const override;
    double getDouble(const QString &key) const override;

private:
    void applyMinimumFetchInterval();

    HostedRemoteConfig &m_remoteConfig;
};
