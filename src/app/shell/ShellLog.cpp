/*
 * Defines the shell's logging category, filtered under "varnhold.shell".
 */
#include "app/shell/ShellLog.h"

Q_LOGGING_CATEGORY(lcShell, "varnhold.shell")
