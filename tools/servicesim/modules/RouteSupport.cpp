/*
 * Small helpers the route modules share for reading request bodies, shaping common replies and
 * building links back to the listener that took the request.
 */
#include "tools/servicesim/modules/RouteSupport.h"

#include <QJsonDocument>

#include "tools/servicesim/core/ServiceSim.h"

std::optional<QJsonObject> jsonObjectBody(const SimRequest &request)
{
    const QJsonDocument document = QJsonDocument::fromJson(request.body);
    // Invalid JSON and a top-level array both give nullopt, so callers answer them alike.
    return document.isObject() ? std::optional(document.object()) : std::nullopt;
}

bool hasStrings(const QJsonObject &object, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        // A present key holding a number or null fails as well; an empty key list passes.
        if (!object.value(QLatin1String(key)).isString())
            return false;
    }
    return true;
}

SimReply validationError(const QString &message)
{
    return SimReply::error(422, message, QStringLiteral("validation_error"));
}

SimReply noContent()
{
    return SimReply{.status = 204, .contentType = {}};
}

QUrl receivingBaseUrl(const ServiceSim &sim, const SimRequest &request)
{
    // A negative gateway marks the plain listener.
    return request.gateway < 0 ? sim.plainUrl() : sim.gatewayUrl(request.gateway);
}
