#include "platform/networkmanager/NetworkManagerProfile.h"

#include <QUuid>

namespace {
// names the uuids of our connections, one per login
const QUuid uuidNamespace(QStringLiteral("{5d0d8a3e-1f4b-4a53-9b8e-7a61c2f0e4d1}"));
} // namespace

QString NetworkManagerProfile::uuid(const QString &userName)
{
    return QUuid::createUuidV5(uuidNamespace, QStringLiteral("varnhold:") + userName).toString(QUuid::WithoutBraces);
}

NMSettings NetworkManagerProfile::settings(const NEVPNProtocolIKEv2 &ikev2, const QString &userName,
                                           const QString &caFile, std::chrono::milliseconds timeout)
{
    NMStringMap data{
        {QStringLiteral("address"), ikev2.serverAddress},
        {QStringLiteral("method"), QStringLiteral("eap")},
        {QStringLiteral("user"), ikev2.username},
        {QStringLiteral("virtual"), QStringLiteral("yes")},
        {QStringLiteral("encap"), QStringLiteral("no")},
        {QStringLiteral("ipcomp"), QStringLiteral("no")},
        {QStringLiteral("proposal"), QStringLiteral("no")},
        // agent-owned: NetworkManager asks the user's agent and keeps the password in none of its files
        {QStringLiteral("password-flags"), QStringLiteral("1")},
    };
    // the plugin requires the identity when the address is an IP address
    if (!ikev2.remoteIdentifier.isEmpty())
        data.insert(QStringLiteral("remote-identity"), ikev2.remoteIdentifier);
    if (!ikev2.localIdentifier.isEmpty())
        data.insert(QStringLiteral("local-identity"), ikev2.localIdentifier);
    if (!caFile.isEmpty())
        data.insert(QStringLiteral("certificate"), caFile);

    const auto seconds = std::max<qint64>(1, std::chrono::ceil<std::chrono::seconds>(timeout).count());
    return {
        {QStringLiteral("connection"),
         {{QStringLiteral("id"), connectionId.toString()},
          {QStringLiteral("uuid"), uuid(userName)},
          {QStringLiteral("type"), QStringLiteral("vpn")},
          {QStringLiteral("permissions"), QStringList{QStringLiteral("user:") + userName}},
          // the client's on-demand rules decide when it comes up, never NetworkManager by itself
          {QStringLiteral("autoconnect"), false}}},
        {QStringLiteral("vpn"),
         {{QStringLiteral("service-type"), serviceType.toString()},
          {QStringLiteral("data"), QVariant::fromValue(data)},
          {QStringLiteral("timeout"), QVariant::fromValue(uint(seconds))}}},
        {QStringLiteral("ipv4"), {{QStringLiteral("method"), QStringLiteral("auto")}}},
    };
}
