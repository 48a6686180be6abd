/*
 * Gives the name logs show for each status; the return after the switch is reached only for a raw
 * value outside the enumerators, so NEVPNStatus(7) reads "Unknown(7)".
 */
#include "platform/systemvpn/NEVPNStatus.h"

QString description(NEVPNStatus status)
{
    switch (status) {
    case NEVPNStatus::invalid:
        return QStringLiteral("Invalid");
    case NEVPNStatus::disconnected:
        return QStringLiteral("Disconnected");
    case NEVPNStatus::connecting:
        return QStringLiteral("Connecting");
    case NEVPNStatus::connected:
        return QStringLiteral("Connected");
    case NEVPNStatus::reasserting:
        return QStringLiteral("Reasserting");
    case NEVPNStatus::disconnecting:
        return QStringLiteral("Disconnecting");
    }
    return QStringLiteral("Unknown(%1)").arg(static_cast<int>(status));
}
