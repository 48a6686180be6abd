/*
 * Fetches a flat JSON object of text values over HTTPS, activates it and keeps it in a cache file.
 * The constructor loads that cache, so value answers from the last fetch before any network use,
 * and falls back to registered defaults, then to the empty value. fetchAndActivate skips the
 * network until the minimum interval since the last fetch has passed. fetch waits on the reply
 * through finishedWithin, bounded by the timeout. On failure it throws RemoteConfigFetchError and
 * leaves the active values untouched.
 */
#include "platform/hosted/HostedRemoteConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSaveFile>
#include <QScopeGuard>
#include <memory>

#include <qcorosignal.h>

#include "foundation/clock/Clock.h"

Q_LOGGING_CATEGORY(lcRemoteConfig, "varnhold.remoteconfig")

namespace {
// One mebibyte, the bound on both the reply read and the cache file read.
constexpr qint64 kMaximumReplyBytes = 1024 * 1024;

QHash<QString, QString> textMembers(const QJsonObject &object)
{
    QHash<QString, QString> values;
    for (auto it = object.begin(); it != object.end(); ++it) {
        // Numbers, booleans and nested values are dropped with a warning, so every stored value is
        // text.
        if (it.value().isString())
            values.insert(it.key(), it.value().toString());
        else
            qCWarning(lcRemoteConfig) << "ignoring a value that is not text:" << it.key();
    }
    return values;
}
} // namespace

bool HostedRemoteConfigValue::boolValue() const
{
    const QString text = m_text.trimmed().toLower();
    // Compared after trimming and lower-casing: " Yes " gives true, "2" gives false.
    return text == u"true" || text == u"yes" || text == u"on" || text == u"1";
}

double HostedRemoteConfigValue::numberValue() const
{
    bool ok = false;
    const double number = m_text.trimmed().toDouble(&ok);
    // Text that does not parse gives 0.0: "abc" and "" both give 0, " 2.5 " gives 2.5.
    return ok ? number : 0.0;
}

HostedRemoteConfig::HostedRemoteConfig(Options options, QObject *parent)
    : QObject(parent), m_options(std::move(options)), m_network(new QNetworkAccessManager(this))
{
    loadCache();
}

HostedRemoteConfig::~HostedRemoteConfig() = default;

HostedRemoteConfigValue HostedRemoteConfig::value(const QString &key) const
{
    // Active values shadow defaults; a key in neither gives an empty value, which reads as "",
    // false and 0.
    if (auto it = m_active.constFind(key); it != m_active.constEnd())
        return HostedRemoteConfigValue(*it);
    if (auto it = m_defaults.constFind(key); it != m_defaults.constEnd())
        return HostedRemoteConfigValue(*it);
    return {};
}

namespace {
// Whether `reply` finished within `timeout`; ends at once, false, when the reply is destroyed.
QCoro::Task<bool> finishedWithin(QNetworkReply &reply, std::chrono::milliseconds timeout)
{
    const QPointer<QNetworkReply> watched(&reply);
    const std::unique_ptr<ClockTimer> relay = Clock::system().createTimer();
    // Finishing, destruction and the timer's own expiry all fire the one timeout signal, so a
    // single await covers all three.
    QObject::connect(&reply, &QNetworkReply::finished, relay.get(), &ClockTimer::timeout);
    QObject::connect(&reply, &QObject::destroyed, relay.get(), &ClockTimer::timeout);
    // A zero or negative timeout starts no timer, so the wait ends only on finish or destruction.
    if (timeout > std::chrono::milliseconds::zero())
        relay->start(timeout);
    co_await qCoro(relay.get(), &ClockTimer::timeout);
    // After destruction, watched is null, which gives false; after a timeout, the reply is
    // unfinished, which also gives false.
    co_return watched && watched->isFinished();
}
} // namespace

QCoro::Task<RemoteConfigFetchStatus> HostedRemoteConfig::fetchAndActivate()
{
    const QDateTime now = m_options.now();
    // A last fetch later than now does not count, so a fetch happens. With the default 43200 s, a
    // fetch 11 hours ago returns UsingPreFetchedData, and one 13 hours ago fetches again.
    if (m_lastFetch.isValid() && m_lastFetch <= now
        && m_lastFetch.msecsTo(now) < qint64(m_settings.minimumFetchInterval * 1000))
        co_return RemoteConfigFetchStatus::UsingPreFetchedData;

    const QPointer self(this);
    QHash<QString, QString> fetched = co_await fetch();
    // This object was destroyed during the wait, so no member may be touched; the status is
    // returned with nothing stored.
    if (!self)
        co_return RemoteConfigFetchStatus::FetchedFromRemote;
    m_active = std::move(fetched);
    // Stamped with a fresh now rather than the earlier one, so the interval counts from when the
    // values arrived.
    m_lastFetch = m_options.now();
    // Reached only after a successful fetch; a throw from fetch skips this and the assignment
    // above.
    saveCache();
    co_return RemoteConfigFetchStatus::FetchedFromRemote;
}

QCoro::Task<QHash<QString, QString>> HostedRemoteConfig::fetch()
{
    const QUrl endpoint = m_options.endpoint;
    // An invalid or empty address, or any scheme other than https, throws before a request is
    // made.
    if (!endpoint.isValid() || endpoint.scheme() != u"https")
        throw RemoteConfigFetchError("no https address for remote configuration");

    QNetworkRequest request(endpoint);
    request.setSslConfiguration(m_options.ssl);
    // the network manager deletes its replies when this object goes: the wait ends then too
    const QPointer<QNetworkReply> reply = m_network->get(request);
    // Queues the reply's deletion on every exit, throws included, as long as the reply still
    // exists.
    const auto deleteLater = qScopeGuard([reply] {
        if (reply)
            reply->deleteLater();
    });
    const bool finished = co_await finishedWithin(*reply, m_options.timeout);
    if (!reply)
        co_return {}; // this object went: its caller sees that and stops
    if (!finished) {
        // Aborting ends the transfer before the scope guard queues the deletion.
        reply->abort();
        throw RemoteConfigFetchError("remote configuration timed out");
    }
    if (reply->error() != QNetworkReply::NoError)
        throw RemoteConfigFetchError(reply->errorString().toStdString());
    // Reads one byte past the limit so that an oversized body shows: 1048577 bytes throws, 1048576
    // passes.
    const QByteArray body = reply->read(kMaximumReplyBytes + 1);
    if (body.size() > kMaximumReplyBytes)
        throw RemoteConfigFetchError("remote configuration too large");
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    // A JSON array or scalar parses but is rejected as well.
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        throw RemoteConfigFetchError("remote configuration is not a JSON object");
    co_return textMembers(document.object());
}

void HostedRemoteConfig::loadCache()
{
    if (m_options.cacheFile.isEmpty())
        return;
    QFile file(m_options.cacheFile);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // A file longer than the cap plus one byte is cut short, fails to parse and ends in the
    // warning below.
    const QJsonDocument document = QJsonDocument::fromJson(file.read(kMaximumReplyBytes + 1));
    const QJsonObject root = document.object();
    if (!root.value(u"values").isObject()) {
        qCWarning(lcRemoteConfig) << "ignoring an unreadable remote-configuration cache";
        return;
    }
    m_active = textMembers(root.value(u"values").toObject());
    // A missing or unreadable timestamp gives an invalid QDateTime, which fetchAndActivate treats
    // as never fetched.
    m_lastFetch = QDateTime::fromString(root.value(u"fetched").toString(), Qt::ISODateWithMs);
}

void HostedRemoteConfig::saveCache() const
{
    if (m_options.cacheFile.isEmpty())
        return;
    // Creates the cache's directory first, so opening the file does not fail on a missing
    // directory.
    QDir().mkpath(QFileInfo(m_options.cacheFile).absolutePath());
    QJsonObject values;
    for (auto it = m_active.begin(); it != m_active.end(); ++it)
        values.insert(it.key(), it.value());
    // QSaveFile writes to a temporary file and replaces the cache only on commit, so a failed
    // write leaves the old cache as it was.
    QSaveFile file(m_options.cacheFile);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcRemoteConfig) << "cannot keep remote configuration:" << file.errorString();
        return;
    }
    file.write(QJsonDocument(QJsonObject{{u"fetched"_qs, m_lastFetch.toString(Qt::ISODateWithMs)},
                                         {u"values"_qs, values}})
                   .toJson());
    if (!file.commit())
        qCWarning(lcRemoteConfig) << "cannot keep remote configuration:" << file.errorString();
}
