#pragma once

#include <functional>

class ServiceSim;

// Route modules of the local service (API areas, socket, sign-in page, ...) register
// themselves with a file-level `VARNHOLD_SIM_MODULE(installX)`; the library is linked
// whole, so a new module needs no edit anywhere else.
using SimModuleInstaller = void (*)(ServiceSim &);

bool registerSimModule(const char *name, SimModuleInstaller installer);

// Adds every registered module, in name order so the routes are the same on every run.
void installModules(ServiceSim &sim);

#define VARNHOLD_SIM_MODULE(installer) \
    static const bool installer##Registered = registerSimModule(#installer, &installer)
