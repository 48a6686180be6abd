/*
 * Translates the stored IKEv2 profile into the vici messages that charon's load-conn and
 * load-shared expect. The connection authenticates locally with EAP-MSCHAPv2 and checks the
 * server's public key against the given CA certificates. It asks for a virtual IPv4 address and
 * routes either all of IPv4, or all of it except the local networks, through one child named like
 * the connection. The dead-peer delay scales the medium interval by the profile's rate.
 */
#include "platform/strongswan/StrongSwanProfile.h"

#include <QHostAddress>

namespace {

struct Range
{
    quint64 first;
    quint64 last;  // inclusive
};

// Private, link-local and multicast ranges: what "the local network" can be on a LAN.
const QList<QPair<const char *, int>> localNetworks{
    {"10.0.0.0", 8}, {"169.254.0.0", 16}, {"172.16.0.0", 12}, {"192.168.0.0", 16}, {"224.0.0.0", 4},
};

// The fewest CIDR blocks that cover [first, last] exactly.
void appendBlocks(quint64 first, quint64 last, QList<QByteArray> &out)
{
    while (first <= last) {
        int prefix = 32;
        while (prefix > 0) {
            // This is the size of the block one bit shorter than the current prefix; at prefix 1
            // it reaches 2^32, which is why the arithmetic is 64-bit.
            const quint64 size = quint64(1) << (32 - (prefix - 1));
            if (first % size != 0 || first + size - 1 > last)
                break;
            --prefix;
        }
        out.append(QHostAddress(quint32(first)).toString().toLatin1() + '/' + QByteArray::number(prefix));
        // Stepping past 0xffffffff is harmless in 64 bits and ends the loop.
        first += quint64(1) << (32 - prefix);
    }
}

QByteArray deadPeerDelay(NEVPNIKEv2DeadPeerDetectionRate rate, std::chrono::seconds medium)
{
    switch (rate) {
    case NEVPNIKEv2DeadPeerDetectionRate::none:
        // A delay of zero turns dead-peer detection off in charon.
        return "0s";
    case NEVPNIKEv2DeadPeerDetectionRate::low:
        return QByteArray::number(qint64(medium.count() * 3)) + 's';
    case NEVPNIKEv2DeadPeerDetectionRate::medium:
        return QByteArray::number(qint64(medium.count())) + 's';
    case NEVPNIKEv2DeadPeerDetectionRate::high:
        // The high rate is a tenth of medium, but at least one second: a medium of 30s gives 3s,
        // and 5s gives 1s.
        return QByteArray::number(qint64(std::max<qint64>(1, medium.count() / 10))) + 's';
    }
    // Reached only for values outside the enum, which fall back to the medium delay.
    return QByteArray::number(qint64(medium.count())) + 's';
}

} // namespace

QList<QByteArray> StrongSwanProfile::remoteTrafficSelectors(bool excludeLocalNetworks)
{
    if (!excludeLocalNetworks)
        return {"0.0.0.0/0"};
    // kernel-libipsec routes even pass policies into its TUN device, so the LAN stays reachable
    // only when the tunnel never asks for it
    QList<QByteArray> selectors;
    quint64 next = 0;
    for (const auto &[address, prefix] : localNetworks) {
        const quint64 first = QHostAddress(QString::fromLatin1(address)).toIPv4Address();
        if (first > next)
            appendBlocks(next, first - 1, selectors);
        next = first + (quint64(1) << (32 - prefix));
    }
    appendBlocks(next, 0xffffffffULL, selectors);
    return selectors;
}

ViciMessage StrongSwanProfile::connection(const NEVPNProtocolIKEv2 &ikev2, const QList<QByteArray> &caCertificates,
                                          std::chrono::seconds mediumDeadPeerDelay)
{
    ViciMessage local;
    // eap_id sends the user name as the EAP identity, and sharedSecret binds the password to the
    // same name.
    local.add("auth", "eap-mschapv2").add("id", ikev2.localIdentifier.toUtf8()).add("eap_id", ikev2.username.toUtf8());

    ViciMessage remote;
    // the certificates themselves, not their names: charon matches a ca_id by name alone
    remote.add("auth", "pubkey").add("id", ikev2.remoteIdentifier.toUtf8()).addList("cacerts", caCertificates);
    // strict fails the check when no revocation status can be fetched; relaxed fails only on a
    // certificate known to be revoked.
    remote.add("revocation", ikev2.enableRevocationCheck ? "strict" : "relaxed");

    ViciMessage child;
    child.addList("remote_ts", remoteTrafficSelectors(ikev2.excludeLocalNetworks));
    // Without PFS no proposals are set, and charon falls back to its default ESP proposals.
    if (ikev2.enablePFS)
        child.addList("esp_proposals", {"aes256gcm16-ecp256", "aes128gcm16-ecp256"});
    ViciMessage children;
    children.addSection(connectionName.toByteArray(), child);

    ViciMessage conn;
    conn.add("version", "2")
        .addList("remote_addrs", {ikev2.serverAddress.toUtf8()})
        .addList("vips", {"0.0.0.0"})
        .add("dpd_delay", deadPeerDelay(ikev2.deadPeerDetectionRate, mediumDeadPeerDelay))
        .addSection("local", local)
        .addSection("remote", remote)
        .addSection("children", children);
    ViciMessage message;
    message.addSection(connectionName.toByteArray(), conn);
    return message;
}

ViciMessage StrongSwanProfile::sharedSecret(const NEVPNProtocolIKEv2 &ikev2, const QByteArray &password)
{
    ViciMessage secret;
    // The owners list matches the eap_id sent by connection, so charon picks this secret for that
    // identity.
    secret.add("id", secretId.toByteArray()).add("type", "EAP").add("data", password);
    secret.addList("owners", {ikev2.username.toUtf8()});
    return secret;
}
