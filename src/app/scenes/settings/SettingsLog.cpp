/*
 * Defines the logging category for the settings tab's warnings.
 */
#include "app/scenes/settings/SettingsLog.h"

Q_LOGGING_CATEGORY(lcSettings, "varnhold.settings")
