#pragma once

#include <QByteArray>
#include <QList>
#include <chrono>

#include "platform/systemvpn/VPNProfile.h"
#include "platform/vici/ViciMessage.h"

// How our one profile reads as a charon connection of our own name (load-conn) and its EAP secret
// (load-shared).
class StrongSwanProfile
{
public:
    static constexpr QByteArrayView connectionName = "varnhold";
    static constexpr QByteArrayView secretId = "varnhold-eap";

    // `caCertificates`: the DER of the CAs the server's chain must end in (StrongSwanTrust), one of them
    // suffices. `mediumDeadPeerDelay`: the interval for the "medium" rate; low is three times it, high a tenth.
    static ViciMessage connection(const NEVPNProtocolIKEv2 &ikev2, const QList<QByteArray> &caCertificates,
                                  std::chrono::seconds mediumDeadPeerDelay);
    static ViciMessage sharedSecret(const NEVPNProtocolIKEv2 &ikev2, const QByteArray &password);
    // IPv4 traffic selectors for the whole internet, without the local networks when they are excluded.
    static QList<QByteArray> remoteTrafficSelectors(bool excludeLocalNetworks);
};
