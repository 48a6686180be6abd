#include "tools/servicesim/core/ServiceSim.h"
#include "tools/servicesim/modules/Modules.h"

namespace {

// The three connectivity checks, served on every listener; the client reaches them over the
// plain-HTTP one. Faults on these paths make the internet look down.
void installProbes(ServiceSim &sim)
{
    sim.route("GET", QStringLiteral("/generate_204"), [](const SimRequest &) {
        return SimReply{.status = 204, .contentType = "text/plain"};
    });
    sim.route("GET", QStringLiteral("/connecttest.txt"), [](const SimRequest &) {
        return SimReply{.body = "Connect Test Passed", .contentType = "text/plain"};
    });
    sim.route("GET", QStringLiteral("/hotspot-detect.html"), [](const SimRequest &) {
        return SimReply{.body = "<HTML><HEAD><TITLE>Success</TITLE></HEAD><BODY>Success</BODY></HTML>",
                        .contentType = "text/html"};
    });
}

} // namespace

VARNHOLD_SIM_MODULE(installProbes);
