/*
 * Keeps breadcrumb lines, non-fatal reports, custom values and a user id in memory behind one
 * mutex. Breadcrumbs are capped at the newest 500; reports have no cap. Getters return copies
 * taken under the lock, and reset clears everything.
 */
#include "platform/hosted/HostedCrashReporter.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCrash, "varnhold.crash")

namespace {
constexpr qsizetype kKeptLines = 500;
}

HostedCrashReporter &HostedCrashReporter::shared()
{
    static HostedCrashReporter reporter;
    return reporter;
}

void HostedCrashReporter::log(const QString &line)
{
    QMutexLocker lock(&m_mutex);
    m_log.append(line);
    // Each call appends one entry, so one removal holds the cap: the 501st entry evicts the first.
    if (m_log.size() > kKeptLines)
        m_log.removeFirst();
}

void HostedCrashReporter::setUserId(const std::optional<QString> &userId)
{
    QMutexLocker lock(&m_mutex);
    m_userId = userId;
}

void HostedCrashReporter::recordError(const Report &report)
{
    // Logged as a warning before the lock is taken.
    qCWarning(lcCrash).noquote() << "non-fatal:" << report.domain << report.code << report.description;
    QMutexLocker lock(&m_mutex);
    m_reports.append(report);
}

void HostedCrashReporter::setCustomValue(const QVariant &value, const QString &key)
{
    QMutexLocker lock(&m_mutex);
    // The value comes before the key in the arguments; a repeated key overwrites.
    m_customValues.insert(key, value);
}

QStringList HostedCrashReporter::logLines() const
{
    QMutexLocker lock(&m_mutex);
    return m_log;
}

QList<HostedCrashReporter::Report> HostedCrashReporter::reports() const
{
    QMutexLocker lock(&m_mutex);
    return m_reports;
}

QMap<QString, QVariant> HostedCrashReporter::customValues() const
{
    QMutexLocker lock(&m_mutex);
    return m_customValues;
}

std::optional<QString> HostedCrashReporter::userId() const
{
    QMutexLocker lock(&m_mutex);
    return m_userId;
}

void HostedCrashReporter::reset()
{
    QMutexLocker lock(&m_mutex);
    m_log.clear();
    m_reports.clear();
    m_customValues.clear();
    m_userId.reset();
}
