#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QString>
#include <optional>

enum class HttpMethod { get, post };

QByteArray methodName(HttpMethod method);

// How a description's parameters go into its request.
enum class ParameterEncoding {
    jsonBody, // one compact JSON object as the body; no body without parameters
    url,      // the query of a GET, a form body otherwise; nothing without parameters
};

// The description of one endpoint call. Each API area builds these from its own cases;
// `path` documents the endpoint, the caller hands the complete URL to the session.
struct TargetType
{
    QString path;
    HttpMethod method = HttpMethod::get;
    QHash<QString, QString> headers;
    std::optional<QJsonObject> parameters;
    ParameterEncoding encoding = ParameterEncoding::url;
};
