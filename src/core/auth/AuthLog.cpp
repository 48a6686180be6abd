/*
 * Defines the logging category that all sign-in messages are written to.
 */
#include "core/auth/AuthLog.h"

Q_LOGGING_CATEGORY(lcAuth, "varnhold.auth")
