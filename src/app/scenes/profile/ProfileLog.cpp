/*
 * Defines the logging category that the profile tab's messages use.
 */
#include "app/scenes/profile/ProfileLog.h"

Q_LOGGING_CATEGORY(lcProfile, "varnhold.profile")
