#pragma once

#include <QString>
#include <QVariant>
#include <exception>
#include <optional>

class HostedCrashReporter;

class CrashReportServiceProtocol
{
public:
    virtual ~CrashReportServiceProtocol() = default;
    virtual void log(const QString &line) = 0;
    // An absent identifier clears it.
    virtual void setUserId(const std::optional<QString> &userId) = 0;
    // Recorded as a non-fatal report: the error's type as domain, its code when it has one, its text.
    virtual void recordError(const std::exception &error) = 0;
    virtual void setCustomValue(const QVariant &value, const QString &key) = 0;
};

// Forwards to the crash reporter taken when it was built.
class CrashReportService final : public CrashReportServiceProtocol
{
public:
    CrashReportService();

    void log(const QString &line) override;
    void setUserId(const std::optional<QString> &userId) override;
    void recordError(const std::exception &error) override;
    void setCustomValue(const QVariant &value, const QString &key) override;

private:
    HostedCrashReporter &m_crashReporter;
};
