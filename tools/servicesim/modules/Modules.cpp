/*
 * Keeps module installers in a name-ordered map filled during static initialization, and runs all
 * of them on a given sim.
 */
#include "tools/servicesim/modules/Modules.h"

#include "tools/servicesim/core/ServiceSim.h"

#include <map>
#include <string>

namespace {
std::map<std::string, SimModuleInstaller> &registry()
{
    // A function-local static exists before any module's static registration uses it, whatever
    // order the translation units initialize in.
    static std::map<std::string, SimModuleInstaller> modules;
    return modules;
}
} // namespace

bool registerSimModule(const char *name, SimModuleInstaller installer)
{
    // emplace leaves an existing entry in place, so a second registration under the same name is
    // ignored.
    registry().emplace(name, installer);
    return true;
}

void installModules(ServiceSim &sim)
{
    for (const auto &[name, installer] : registry())
        installer(sim);
}
