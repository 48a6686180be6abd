#pragma once

#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QVariantMap>
#include <optional>

// The process-wide analytics client. Events go to a local diagnostic sink (the
// "varnhold.analytics" log category and a bounded in-memory list); nothing is sent anywhere.
class HostedAnalytics
{
public:
    struct Event
    {
        QString name;
        QVariantMap parameters;
    };

    static HostedAnalytics &shared();

    void logEvent(const QString &name, const QVariantMap &parameters);
    void setUserProperty(const QString &value, const QString &name);
    void setUserId(const std::optional<QString> &userId);

    QList<Event> events() const;
    QMap<QString, QString> userProperties() const;
    std::optional<QString> userId() const;
    void reset();

private:
    mutable QMutex m_mutex;
    QList<Event> m_events;
    QMap<QString, QString> m_userProperties;
    std::optional<QString> m_userId;
};
