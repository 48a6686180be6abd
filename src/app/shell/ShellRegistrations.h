#pragma once

class AppContext;

// The shell's own services on top of the core's: the tab-bar manager over the account-state
// service, built at its first resolution.
void registerMacOSSpecificServices(AppContext &context);

// The core's auth service as the shell asks for it. The application calls this after the core's
// registrations; the shell's tests register a recorder under that key instead.
void registerShellAuthService(AppContext &context);
