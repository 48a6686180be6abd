#pragma once

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSslConfiguration>
#include <QUrl>
#include <chrono>
#include <functional>
#include <stdexcept>

#include <qcorotask.h>

class QNetworkAccessManager;

// One remote-configuration value with the client's three views of its text.
class HostedRemoteConfigValue
{
public:
    HostedRemoteConfigValue() = default;
    explicit HostedRemoteConfigValue(QString text) : m_text(std::move(text)) {}

    QString stringValue() const { return m_text; }
    // "true", "yes", "on" and "1" in any case; everything else is false.
    bool boolValue() const;
    // The text as a decimal number; 0 when it is none.
    double numberValue() const;

private:
    QString m_text;
};

class RemoteConfigFetchError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

enum class RemoteConfigFetchStatus { FetchedFromRemote, UsingPreFetchedData };

// The remote-configuration client: fetches one JSON object of key to text over HTTPS,
// activates it at once, keeps it in a cache file for the next start, answers from that
// cache while the minimum fetch interval has not passed, and falls back to registered
// defaults, then to the empty value.
class HostedRemoteConfig : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        QUrl endpoint;
        QString cacheFile;                     // empty: nothing kept between runs
        std::chrono::milliseconds timeout{10000}; // the whole fetch
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
    };

    struct Settings
    {
        double minimumFetchInterval = 43200; // seconds
    };

    explicit HostedRemoteConfig(Options options, QObject *parent = nullptr);
    ~HostedRemoteConfig() override;

    Settings settings() const { return m_settings; }
    void setSettings(const Settings &settings) { m_settings = settings; }
    void setDefaults(const QHash<QString, QString> &defaults) { m_defaults = defaults; }

    // Throws RemoteConfigFetchError; the active values stay as they were then.
    QCoro::Task<RemoteConfigFetchStatus> fetchAndActivate();

    HostedRemoteConfigValue value(const QString &key) const;

private:
    QCoro::Task<QHash<QString, QString>> fetch();
    void loadCache();
    void saveCache() const;

    Options m_options;
    Settings m_settings;
    QHash<QString, QString> m_defaults;
    QHash<QString, QString> m_active;
    QDateTime m_lastFetch;
    QNetworkAccessManager *m_network;
};
