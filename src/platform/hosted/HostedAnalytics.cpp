/*
 * Records analytics events, user properties and a user id in memory behind one mutex, and logs
 * each event as compact JSON. The event list keeps the newest 1000 and drops the oldest. Readers
 * get copies taken under the lock, and reset empties all three.
 */
#include "platform/hosted/HostedAnalytics.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAnalytics, "varnhold.analytics")

namespace {
constexpr qsizetype kKeptEvents = 1000;
}

HostedAnalytics &HostedAnalytics::shared()
{
    static HostedAnalytics analytics;
    return analytics;
}

void HostedAnalytics::logEvent(const QString &name, const QVariantMap &parameters)
{
    // Logged before the lock is taken, so logging does not hold up other threads.
    qCInfo(lcAnalytics).noquote()
        << name << QJsonDocument(QJsonObject::fromVariantMap(parameters)).toJson(QJsonDocument::Compact);
    QMutexLocker lock(&m_mutex);
    m_events.append({name, parameters});
    // Each call appends one event, so one removal keeps the list at the cap: the 1001st event
    // evicts the first.
    if (m_events.size() > kKeptEvents)
        m_events.removeFirst();
}

void HostedAnalytics::setUserProperty(const QString &value, const QString &name)
{
    QMutexLocker lock(&m_mutex);
    // The value comes before the name in the arguments; a repeated name replaces its value.
    m_userProperties.insert(name, value);
}

void HostedAnalytics::setUserId(const std::optional<QString> &userId)
{
    QMutexLocker lock(&m_mutex);
    m_userId = userId;
}

QList<HostedAnalytics::Event> HostedAnalytics::events() const
{
    QMutexLocker lock(&m_mutex);
    return m_events;
}

QMap<QString, QString> HostedAnalytics::userProperties() const
{
    QMutexLocker lock(&m_mutex);
    return m_userProperties;
}

std::optional<QString> HostedAnalytics::userId() const
{
    QMutexLocker lock(&m_mutex);
    return m_userId;
}

void HostedAnalytics::reset()
{
    QMutexLocker lock(&m_mutex);
    m_events.clear();
    m_userProperties.clear();
    m_userId.reset();
}
