/*
 * Defines the logging category the WebSocket service writes through.
 */
#include "core/socket/SocketLog.h"

Q_LOGGING_CATEGORY(lcSocket, "varnhold.socket")
