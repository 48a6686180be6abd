/*
 * Defines the menu bar's logging category, varnhold.menubar.
 */
#include "app/menubar/MenuBarLog.h"

Q_LOGGING_CATEGORY(lcMenuBar, "varnhold.menubar")
