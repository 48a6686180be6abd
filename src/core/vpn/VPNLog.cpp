/*
 * Defines the logging category under which the VPN state services write their warnings.
 */
#include "core/vpn/VPNLog.h"

Q_LOGGING_CATEGORY(lcVPN, "varnhold.vpn")
