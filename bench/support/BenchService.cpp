/*
 * Starts the local service with the test CA folder fixed at build time and every module installed
 * before start. A failed start prints to stderr and returns null.
 */
#include "BenchService.h"

#include <cstdio>

#include "tools/servicesim/core/ServiceSim.h"
#include "tools/servicesim/modules/Modules.h"

std::unique_ptr<ServiceSim> startLocalService()
{
    ServiceSim::Options options;
    options.certificateDirectory = QStringLiteral(VARNHOLD_TEST_CA_DIR);
    auto sim = std::make_unique<ServiceSim>(options);
    installModules(*sim);
    if (!sim->start()) {
        std::fprintf(stderr, "the local service did not start\n");
        return nullptr;
    }
    return sim;
}
