#pragma once

#include <QJsonObject>
#include <QUrl>
#include <optional>

#include "tools/servicesim/core/SimTypes.h"

class ServiceSim;

// The body as one JSON object; none when it is not one.
std::optional<QJsonObject> jsonObjectBody(const SimRequest &request);

// True when every key is present in `object` as a JSON string.
bool hasStrings(const QJsonObject &object, std::initializer_list<const char *> keys);

// The service's answer to a body it cannot accept.
SimReply validationError(const QString &message);

SimReply noContent();

// The address of the listener that received the request, for links that point back at the service.
QUrl receivingBaseUrl(const ServiceSim &sim, const SimRequest &request);
