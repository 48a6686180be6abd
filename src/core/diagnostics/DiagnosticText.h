#pragma once

#include <QString>
#include <QVariantMap>
#include <exception>
#include <optional>

// The texts the diagnostic log builds its messages from.
class DiagnosticText
{
public:
    // Below one second in whole milliseconds ("250ms"), else seconds with two decimals ("1.25s").
    static QString formatTime(double seconds);
    // One "  key: value" line per key, keys ascending.
    static QString formatRequestBody(const QVariantMap &body);
    static QString statusIcon(std::optional<int> statusCode);

    // This machine's model followed by the system text.
    static QString deviceInfo();
    static QString systemInfo();
    // Resident memory in whole MiB ("42 MB used"), read from a statm file.
    static QString memoryInfo(const QString &statmPath = QStringLiteral("/proc/self/statm"));
    static QString detailedErrorInfo(const std::exception &error);
};
