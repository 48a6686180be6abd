#pragma once

class AppContext;

// The shell's own services, both built at their first resolution: the tab-bar manager over the
// account-state service.
void registerMacOSSpecificServices(AppContext &context);
