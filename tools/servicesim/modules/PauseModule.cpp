/*
 * Records pause and push registrations in the sim state for tests to inspect: pause-register
 * stores end_time, pause-free clears it, and push-notifications stores the device token. All three
 * routes require an access token and a JSON body.
 */
#include <QJsonObject>

#include "tools/servicesim/core/ServiceSim.h"
#include "tools/servicesim/modules/Modules.h"
#include "tools/servicesim/modules/RouteSupport.h"
#include "tools/servicesim/modules/SimKnobs.h"
#include "tools/servicesim/modules/SimTokens.h"

// The pause announcements and the push-token registration.
namespace {

// JSON numbers are doubles, so 120 and 120.0 pass, while 120.5 fails because toInteger does not
// return it unchanged; strings and missing values fail the isDouble check.
bool isInteger(const QJsonValue &value)
{
    return value.isDouble() && value.toDouble() == double(value.toInteger());
}

void installPause(ServiceSim &sim)
{
    sim.route("POST", QStringLiteral("/v1/pause-register"),
              requireAccessToken(sim, [&sim](const SimRequest &request, const SimTokens::Account &) {
                  const auto body = jsonObjectBody(request);
                  if (!body || !hasStrings(*body, {"device_token"}) || !isInteger(body->value(QStringLiteral("end_time"))))
                      return validationError(QStringLiteral("device_token and end_time are required"));
                  // A later registration overwrites the stored end time rather than keeping the
                  // earlier one.
                  sim.state().insert(SimKnobs::pauseEndTime, body->value(QStringLiteral("end_time")).toInteger());
                  return SimReply::envelope(QJsonObject{}, QStringLiteral("Pause registered"));
              }));

    sim.route("POST", QStringLiteral("/v1/pause-free"),
              requireAccessToken(sim, [&sim](const SimRequest &request, const SimTokens::Account &) {
                  const auto body = jsonObjectBody(request);
                  if (!body || !hasStrings(*body, {"device_token"}))
                      return validationError(QStringLiteral("device_token is required"));
                  // Removes the stored end time whatever device_token is sent; removing an absent
                  // key does nothing.
                  sim.state().remove(SimKnobs::pauseEndTime);
                  return SimReply::envelope(QJsonObject{}, QStringLiteral("Pause ended"));
              }));

    sim.route("POST", QStringLiteral("/v1/push-notifications"),
              requireAccessToken(sim, [&sim](const SimRequest &request, const SimTokens::Account &) {
                  const auto body = jsonObjectBody(request);
                  if (!body || !hasStrings(*body, {"device_token", "device_type", "push_type"}))
                      return validationError(QStringLiteral("device_token, device_type and push_type are required"));
                  // device_type and push_type must be present but are not kept, and a new
                  // registration replaces the earlier token.
                  sim.state().insert(SimKnobs::pushToken, body->value(QStringLiteral("device_token")).toString());
                  SimReply reply = SimReply::envelope(QJsonObject{}, QStringLiteral("Device registered"));
                  reply.status = 201;
                  return reply;
              }));
}

} // namespace

VARNHOLD_SIM_MODULE(installPause);
