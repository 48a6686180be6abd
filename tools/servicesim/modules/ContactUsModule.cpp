/*
 * Accepts contact and account-deletion requests without storing their content. Reports and
 * suggestions are only checked for the required fields and answered with 201 and a fresh id.
 * Deletion requests are remembered per e-mail address in the sim state's deletionRequested list,
 * which this file only ever adds to.
 */
#include <QJsonObject>
#include <QUuid>

#include "tools/servicesim/core/ServiceSim.h"
#include "tools/servicesim/modules/Modules.h"
#include "tools/servicesim/modules/RouteSupport.h"
#include "tools/servicesim/modules/SimKnobs.h"
#include "tools/servicesim/modules/SimTokens.h"

// Problem reports (multipart), feature suggestions and account-deletion requests.
namespace {

// Each call makes a new random UUID; nothing records it, so the id cannot be looked up later.
SimReply created(const QString &message)
{
    SimReply reply = SimReply::envelope(QJsonObject{{QStringLiteral("id"), QUuid::createUuid().toString(QUuid::WithoutBraces)}},
                                        message);
    reply.status = 201;
    return reply;
}

// True when every name occurs as the name of at least one multipart part. Part content is not
// looked at, an empty name list passes, and repeated parts are accepted.
bool hasParts(const SimRequest &request, std::initializer_list<QByteArray> names)
{
    for (const QByteArray &name : names) {
        const bool found = std::any_of(request.parts.cbegin(), request.parts.cend(),
                                       [&](const SimPart &part) { return part.name == name; });
        if (!found)
            return false;
    }
    return true;
}

void installContactUs(ServiceSim &sim)
{
    sim.route("POST", QStringLiteral("/v1/issue-reports"), [](const SimRequest &request) {
        if (!hasParts(request, {"email", "type", "message"}))
            return validationError(QStringLiteral("email, type and message are required"));
        return created(QStringLiteral("Report received"));
    });

    sim.route("POST", QStringLiteral("/v1/feature-suggestions"), [](const SimRequest &request) {
        const auto body = jsonObjectBody(request);
        if (!body || !hasStrings(*body, {"email", "message"}))
            return validationError(QStringLiteral("email and message are required"));
        return created(QStringLiteral("Suggestion received"));
    });

    // A second request while one is open is answered with "success": false.
    sim.route("POST", QStringLiteral("/v1/account/delete-request"),
              requireAccessToken(sim, [&sim](const SimRequest &, const SimTokens::Account &account) {
                  QVariantHash &state = sim.state();
                  // A missing entry reads as an empty list, so an account's first request
                  // succeeds.
                  QStringList requested = state.value(SimKnobs::deletionRequested).toStringList();
                  if (requested.contains(account.email))
                      return SimReply::envelope(QJsonObject{{QStringLiteral("success"), false}},
                                                QStringLiteral("A deletion request is already open"));
                  requested.append(account.email);
                  // Written back because requested is a copy of the stored list, not a reference
                  // into the state.
                  state.insert(SimKnobs::deletionRequested, requested);
                  return SimReply::envelope(QJsonObject{{QStringLiteral("success"), true},
                                                        {QStringLiteral("id"), QUuid::createUuid().toString(QUuid::WithoutBraces)}},
                                            QStringLiteral("Deletion requested"));
              }));
}

} // namespace

VARNHOLD_SIM_MODULE(installContactUs);
