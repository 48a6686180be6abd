/*
 * Forwards log lines, the user id and custom values to the crash reporter captured at
 * construction. It also turns a C++ exception into a non-fatal report carrying the exception's
 * demangled type name, an error code and its message.
 */
#include "core/analytics/CrashReportService.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <system_error>
#include <typeinfo>

#include "platform/hosted/HostedCrashReporter.h"

namespace {
// Demangles through the Itanium ABI; if status is not 0 or the result is null, it falls back to
// the raw mangled name. The buffer is released with free because __cxa_demangle allocates it with
// malloc.
QString typeName(const std::type_info &type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void *)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                      std::free);
    return QString::fromUtf8(status == 0 && demangled ? demangled.get() : type.name());
}
} // namespace

CrashReportService::CrashReportService() : m_crashReporter(HostedCrashReporter::shared()) {}

void CrashReportService::log(const QString &line)
{
    m_crashReporter.log(line);
}

void CrashReportService::setUserId(const std::optional<QString> &userId)
{
    m_crashReporter.setUserId(userId);
}

void CrashReportService::recordError(const std::exception &error)
{
    // The code starts at 0. Only a std::system_error replaces the domain with its category name
    // and the code with its value; any other exception keeps its type name and 0.
    HostedCrashReporter::Report report{typeName(typeid(error)), 0, QString::fromUtf8(error.what())};
    if (const auto *systemError = dynamic_cast<const std::system_error *>(&error)) {
        report.domain = QString::fromUtf8(systemError->code().category().name());
        report.code = systemError->code().value();
    }
    m_crashReporter.recordError(report);
}

void CrashReportService::setCustomValue(const QVariant &value, const QString &key)
{
    m_crashReporter.setCustomValue(value, key);
}
