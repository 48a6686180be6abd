#pragma once

class AppContext;

// Until the core registers its services in the container, the application runs with the ones
// that exist (settings, remote configuration against the run configuration's address) and
// stand-ins that do nothing for the rest. The core's registrations replace this file.
void registerUnwiredCoreServices(AppContext &context);
