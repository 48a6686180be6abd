/*
 * Defines the logging category under which the platform code logs.
 */
#include "platform/log/PlatformLog.h"

Q_LOGGING_CATEGORY(lcPlatform, "varnhold.platform")
