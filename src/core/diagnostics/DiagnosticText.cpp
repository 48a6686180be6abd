/*
 * Turns raw values into the fragments the diagnostic log puts in its messages: durations, request
 * bodies, HTTP status icons, machine, system and memory descriptions, and exception details. Every
 * function is static and keeps no state. The device and memory texts read system files anew on
 * each call.
 */
#include "core/diagnostics/DiagnosticText.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonValue>
#include <QStringList>
#include <QSysInfo>
#include <cxxabi.h>
#include <memory>
#include <system_error>
#include <typeinfo>
#include <unistd.h>

QString DiagnosticText::formatTime(double seconds)
{
    // Values under one second, negatives included, print as rounded milliseconds: 0.25 gives
    // "250ms" and 0.9996 gives "1000ms". From 1 upward two decimals are used, so 12.5 gives
    // "12.50s".
    if (seconds < 1)
        return QString::asprintf("%.0fms", seconds * 1000);
    return QString::asprintf("%.2fs", seconds);
}

QString DiagnosticText::formatRequestBody(const QVariantMap &body)
{
    QStringList lines;
    // QVariantMap iterates by ascending key; an empty map yields an empty string.
    for (auto it = body.constBegin(); it != body.constEnd(); ++it) {
        const QVariant &value = it.value();
        QString text = value.toString();
        // Falls back to JSON only for a value with no string form: objects and arrays print
        // compact, and anything else prints nil.
        if (text.isEmpty() && !value.canConvert<QString>()) {
            const QJsonValue json = QJsonValue::fromVariant(value);
            text = json.isObject() ? QString::fromUtf8(QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact))
                 : json.isArray()  ? QString::fromUtf8(QJsonDocument(json.toArray()).toJson(QJsonDocument::Compact))
                                   : QStringLiteral("nil");
        }
        lines.append(QStringLiteral("  ") + it.key() + QStringLiteral(": ") + text);
    }
    return lines.join(QLatin1Char('\n'));
}

QString DiagnosticText::statusIcon(std::optional<int> statusCode)
{
    if (!statusCode)
        return QStringLiteral("❓");
    const int code = *statusCode;
    if (code >= 200 && code <= 299)
        return QStringLiteral("✅");
    if (code == 401)
        return QStringLiteral("🔐");
    // A -1001 code gets the same timer icon as 408; codes not matched above, such as 404 or 302,
    // get the cross.
    if (code == 408 || code == -1001)
        return QStringLiteral("⏱️");
    if (code >= 500 && code <= 599)
        return QStringLiteral("🔥");
    return QStringLiteral("❌");
}

QString DiagnosticText::deviceInfo()
{
    QFile product(QStringLiteral("/sys/devices/virtual/dmi/id/product_name"));
    QString model;
    if (product.open(QIODevice::ReadOnly))
        model = QString::fromUtf8(product.readAll()).trimmed();
    if (model.isEmpty())
        model = QSysInfo::currentCpuArchitecture();
    return model + QLatin1Char(' ') + systemInfo();
}

QString DiagnosticText::systemInfo()
{
    return QSysInfo::prettyProductName();
}

QString DiagnosticText::memoryInfo(const QString &statmPath)
{
    QFile statm(statmPath);
    if (!statm.open(QIODevice::ReadOnly))
        return QStringLiteral("Memory info unavailable");
    // statm: total and resident size in pages, then more
    const QList<QByteArray> fields = statm.readAll().simplified().split(' ');
    bool ok = false;
    // The second field is the resident page count. With 10752 pages of 4096 bytes, 44040192 bytes
    // shifted right by 20 gives "42 MB used". A short or non-numeric file leaves ok false.
    const qulonglong residentPages = fields.size() > 1 ? fields.at(1).toULongLong(&ok) : 0;
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (!ok || pageSize <= 0)
        return QStringLiteral("Memory info unavailable");
    return QString::number((residentPages * qulonglong(pageSize)) >> 20) + QStringLiteral(" MB used");
}

QString DiagnosticText::detailedErrorInfo(const std::exception &error)
{
    QString domain;
    int code = 0;
    // A system_error gives its category name and value. Other exceptions give their demangled
    // dynamic type name, or the mangled one if demangling fails, and code 0.
    if (const auto *system = dynamic_cast<const std::system_error *>(&error)) {
        domain = QString::fromUtf8(system->code().category().name());
        code = system->code().value();
    } else {
        int status = 0;
        const char *mangled = typeid(error).name();
        const std::unique_ptr<char, void (*)(void *)> demangled(
            abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
        domain = QString::fromUtf8(status == 0 && demangled ? demangled.get() : mangled);
    }
    return QStringLiteral("Domain: %1, Code: %2, UserInfo: {}").arg(domain).arg(code);
}
