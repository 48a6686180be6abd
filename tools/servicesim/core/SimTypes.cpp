/*
 * Looks up request headers by name without case, in their order, and builds the service's JSON
 * replies. envelope() always answers 200 with data and message; error() carries the given status
 * with message and code.
 */
#include "tools/servicesim/core/SimTypes.h"

#include <QJsonDocument>
#include <QJsonObject>

QByteArray SimRequest::header(const QByteArray &name) const
{
    // A repeated header gives its first value; later values are reached only through headers.
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool SimRequest::hasHeader(const QByteArray &name) const
{
    for (const auto &header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

SimReply SimReply::envelope(const QJsonValue &data, const QString &message)
{
    const QJsonObject body{{QStringLiteral("data"), data}, {QStringLiteral("message"), message}};
    return SimReply{.status = 200, .body = QJsonDocument(body).toJson(QJsonDocument::Compact)};
}

SimReply SimReply::error(int status, const QString &message, const QString &code)
{
    const QJsonObject body{{QStringLiteral("message"), message}, {QStringLiteral("code"), code}};
    return SimReply{.status = status, .body = QJsonDocument(body).toJson(QJsonDocument::Compact)};
}
