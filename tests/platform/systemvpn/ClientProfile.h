#pragma once

#include "platform/systemvpn/VPNProfile.h"

// What a test chooses of the profile the client saves; the rest is as the client writes it.
struct ClientProfileFields
{
    QString serverAddress;
    QString remoteIdentifier;
    QString username;
    QString passwordReference;
    bool onDemand = false;
    bool excludeLocalNetworks = false;
};

// The IKEv2 profile the client saves: EAP with the secret store's password; on-demand, when asked, on any network.
VPNProfile clientProfile(const ClientProfileFields &fields);
