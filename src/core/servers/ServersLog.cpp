/*
 * Defines lcServers, the category for the servers cache and service warnings.
 */
#include "core/servers/ServersLog.h"

Q_LOGGING_CATEGORY(lcServers, "varnhold.servers")
