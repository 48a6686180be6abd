/*
 * Turns a target description into a concrete APIRequest, and maps methods to their HTTP verbs.
 * from() reads the description's encoding: JSON encoding gives a compact JSON body, URL encoding
 * gives a query string for GET and a form body otherwise. Multipart requests skip this step and
 * keep the form data for the session to build at send time.
 */
#include "core/api/session/APIRequest.h"

#include <QJsonDocument>
#include <QUrlQuery>

QByteArray methodName(HttpMethod method)
{
    switch (method) {
    case HttpMethod::get: return QByteArrayLiteral("GET");
    case HttpMethod::post: return QByteArrayLiteral("POST");
    }
    // Reached only for values outside the enum; an empty verb is returned.
    return {};
}

namespace {

// Strings are used as they are, booleans become "1" or "0", and other values are converted through
// QVariant. Example: {"a": true, "b": 5} gives a=1 and b=5.
QString formEncoded(const QJsonObject &parameters)
{
    QUrlQuery query;
    for (auto it = parameters.constBegin(); it != parameters.constEnd(); ++it) {
        const QJsonValue value = it.value();
        const QString text = value.isString() ? value.toString()
                           : value.isBool()   ? (value.toBool() ? QStringLiteral("1") : QStringLiteral("0"))
                                              : value.toVariant().toString();
        query.addQueryItem(it.key(), QString::fromUtf8(QUrl::toPercentEncoding(text)));
    }
    // Pairs appear in the object's iteration order.
    return query.toString(QUrl::FullyEncoded);
}

} // namespace

APIRequest APIRequest::from(const TargetType &target, const QString &url)
{
    // Headers are copied from the description; the body starts empty.
    APIRequest request{url, target.method, target.headers, {}};
    // A missing or empty parameter object leaves both URL and body untouched, whatever the
    // encoding.
    if (!target.parameters || target.parameters->isEmpty())
        return request;
    switch (target.encoding) {
    case ParameterEncoding::jsonBody:
        // Compact form, with no whitespace between tokens.
        request.body = QJsonDocument(*target.parameters).toJson(QJsonDocument::Compact);
        break;
    case ParameterEncoding::url:
        if (target.method == HttpMethod::get) {
            request.url += (url.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?'))
                    + formEncoded(*target.parameters);
        } else {
            request.body = formEncoded(*target.parameters).toUtf8();
            // The lookup is an exact key match, so a header spelled in a different case does not
            // stop this default from being added.
            if (!request.headers.contains(QStringLiteral("Content-Type")))
                request.headers.insert(QStringLiteral("Content-Type"),
                                       QStringLiteral("application/x-www-form-urlencoded; charset=utf-8"));
        }
        break;
    }
    return request;
}

APIRequest APIRequest::multipart(const QString &url, MultipartFormData form, HttpMethod method)
{
    // Carries no headers; any that are needed must be added to the result.
    return APIRequest{url, method, {}, std::move(form)};
}
