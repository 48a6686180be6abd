#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>

#include "core/api/session/TargetType.h"
#include "core/util/Overloaded.h"

// Shapes shared by the endpoint descriptions of every API area.

// The header every description sets, GET requests included.
inline QHash<QString, QString> jsonHeaders()
{
    return {{QStringLiteral("Content-Type"), QStringLiteral("application/json")}};
}

// No parameters, URL encoding: the request goes out with the URL as given and no body.
inline TargetType bodiless(QString path, HttpMethod method, QHash<QString, QString> headers = jsonHeaders())
{
    return {std::move(path), method, std::move(headers), std::nullopt, ParameterEncoding::url};
}

// A POST whose parameters are one compact JSON object.
inline TargetType withJsonBody(QString path, QJsonObject parameters)
{
    return {std::move(path), HttpMethod::post, jsonHeaders(), std::move(parameters), ParameterEncoding::jsonBody};
}
