#include "modules/Modules.h"

#include "core/ServiceSim.h"

void installModules(ServiceSim &sim)
{
    // Each API area adds one call here as its module lands.
    Q_UNUSED(sim)
}
