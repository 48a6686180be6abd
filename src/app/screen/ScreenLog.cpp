/*
 * Defines the logging category "varnhold.screens" used by the screen code.
 */
#include "app/screen/ScreenLog.h"

Q_LOGGING_CATEGORY(lcScreens, "varnhold.screens")
