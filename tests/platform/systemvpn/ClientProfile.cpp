/*
 * Builds the IKEv2 profile the client saves from a test's chosen fields, fixing the rest: extended
 * authentication on, the profile enabled, and one default connect rule, used only when on-demand
 * is requested.
 */
#include "ClientProfile.h"

VPNProfile clientProfile(const ClientProfileFields &fields)
{
    NEVPNProtocolIKEv2 ikev2;
    ikev2.serverAddress = fields.serverAddress;
    ikev2.remoteIdentifier = fields.remoteIdentifier;
    ikev2.localIdentifier = QStringLiteral("Varnhold");
    ikev2.username = fields.username;
    ikev2.passwordReference = fields.passwordReference.toUtf8();
    ikev2.useExtendedAuthentication = true;
    ikev2.excludeLocalNetworks = fields.excludeLocalNetworks;
    return VPNProfile{.protocolConfiguration = ikev2,
                      .isEnabled = true,
                      .localizedDescription = QStringLiteral("Varnhold"),
                      .isOnDemandEnabled = fields.onDemand,
                      .onDemandRules = QList<NEOnDemandRuleConnect>{{}}};
}
