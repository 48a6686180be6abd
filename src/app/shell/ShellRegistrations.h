#pragma once

class AppContext;
class Clock;

// The shell's own services on top of the core's, each built at its first resolution: the tab-bar
// manager over the account-state service, and the appcast updater in place of the core's default.
void registerMacOSSpecificServices(AppContext &context, Clock &clock);

// The core's auth service as the shell asks for it. The application calls this after the core's
// registrations; the shell's tests register a recorder under that key instead.
void registerShellAuthService(AppContext &context);
