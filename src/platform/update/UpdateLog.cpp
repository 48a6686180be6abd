/*
 * Defines the updater's logging category, which the header declares for the updater's sources.
 */
#include "platform/update/UpdateLog.h"

Q_LOGGING_CATEGORY(lcUpdate, "varnhold.update")
