#include <QJsonArray>

#include "tools/servicesim/core/ServiceSim.h"
#include "tools/servicesim/modules/Modules.h"

// The list of API gateways: every gateway of the running service by host and port,
// in gateway order (the first is the one a fresh client makes current).
namespace {

void installGateways(ServiceSim &sim)
{
    sim.route("GET", QStringLiteral("/v1/api-gateways"), [&sim](const SimRequest &) {
        QJsonArray names;
        for (const QUrl &gateway : sim.gatewayUrls())
            names.append(gateway.authority());
        return SimReply::envelope(names);
    });
}

} // namespace

VARNHOLD_SIM_MODULE(installGateways);
