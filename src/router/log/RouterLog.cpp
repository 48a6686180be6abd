/*
 * Defines the logging category for router messages, "varnhold.router".
 */
#include "router/log/RouterLog.h"

Q_LOGGING_CATEGORY(lcRouter, "varnhold.router")
