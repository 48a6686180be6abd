/*
 * Defines the lcMap logging category, filtered by its category name.
 */
#include "app/scenes/map/MapLog.h"

Q_LOGGING_CATEGORY(lcMap, "varnhold.map")
