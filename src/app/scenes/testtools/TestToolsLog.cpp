/*
 * Defines the logging category that all test-tool console lines go through.
 */
#include "app/scenes/testtools/TestToolsLog.h"

Q_LOGGING_CATEGORY(lcTestTools, "varnhold.testtools")
