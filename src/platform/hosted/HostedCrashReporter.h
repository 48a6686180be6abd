#pragma once

#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QVariant>
#include <optional>

// The process-wide crash reporter: keeps its breadcrumbs, custom keys and non-fatal
// reports locally (log category "varnhold.crash"); nothing is sent anywhere.
class HostedCrashReporter
{
public:
    struct Report
    {
        QString domain;
        qint64 code = 0;
        QString description;
    };

    static HostedCrashReporter &shared();

    void log(const QString &line);
    void setUserId(const std::optional<QString> &userId);
    void recordError(const Report &report);
    void setCustomValue(const QVariant &value, const QString &key);

    QStringList logLines() const;
    QList<Report> reports() const;
    QMap<QString, QVariant> customValues() const;
    std::optional<QString> userId() const;
    void reset();

private:
    mutable QMutex m_mutex;
    QStringList m_log;
    QList<Report> m_reports;
    QMap<QString, QVariant> m_customValues;
    std::optional<QString> m_userId;
};
