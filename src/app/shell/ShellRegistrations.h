#pragma once

class AppContext;

// The shell's own services on top of the core's: the tab-bar manager over the account-state
// service, built at its first resolution.
void registerMacOSSpecificServices(AppContext &context);
