#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <variant>

#include "core/api/session/TargetType.h"

// One part of a multipart/form-data body; a part without file name or content type
// carries only its form-data disposition.
struct MultipartPart
{
    QString name;
    QByteArray body;
    QString fileName;
    QByteArray contentType;
};

using MultipartFormData = QList<MultipartPart>;

// A request as the session sends it: the URL text, method, headers and body. The body is
// kept as data, so every attempt builds its own (a sent multipart body cannot be re-sent).
struct APIRequest
{
    using Body = std::variant<std::monostate, QByteArray, MultipartFormData>;

    QString url;
    HttpMethod method = HttpMethod::get;
    QHash<QString, QString> headers;
    Body body;

    // The description's method and headers, its parameters put in by its encoding.
    static APIRequest from(const TargetType &target, const QString &url);
    // A form upload; the boundary and its content type are chosen when it is sent.
    static APIRequest multipart(const QString &url, MultipartFormData form, HttpMethod method = HttpMethod::post);
};
