#pragma once

#include <QDBusConnection>
#include <QString>
#include <memory>
#include <sys/types.h>

#include "platform/networkmanager/NetworkManagerSystemVPN.h"
#include "tests/platform/strongswan/endtoend/CharonPair.h"
#include "tests/platform/strongswan/endtoend/EndToEndScript.h"

// A real NetworkManager with its strongSwan plugin in a network namespace of its own, on a private
// system bus with its own polkitd, beside the project's IKEv2 responder, made by
// networkmanager-world.sh: the script removes everything when this object goes, and also when the
// test process dies. The host's NetworkManager and system bus are never touched.
class NetworkManagerWorld
{
public:
    // What polkit grants the client user: all of NetworkManager, as to a desktop's active session;
    // editing its own connections, with network control refused by an administrator's rule; or
    // nothing, as to a user outside any session, with no rule at all.
    enum class Polkit { allow, ownConnectionsOnly, none };

    // Starts the world with the responder's EAP-MSCHAPv2 password (it serves every user name).
    // `keepClientCharon`: the charon pair's client charon stays beside charon-nm, for the strongSwan
    // backend to reach the same responder from the same namespace (clientVici()).
    explicit NetworkManagerWorld(const QString &password, Polkit polkit = Polkit::allow, bool keepClientCharon = false);
    // A world for clients of the local service: its responder takes their users with the password
    // the service hands out.
    static std::unique_ptr<NetworkManagerWorld> forTheLocalService()
    {
        return std::make_unique<NetworkManagerWorld>(CharonPair::servicePassword());
    }
    // Makes the local service send its clients to this world's responder with that password.
    void serve(ServiceSim &sim) const { CharonPair::serve(sim, responderAddress()); }

    // The normal user the client runs as, known inside the world only.
    static constexpr uid_t clientUid = 64242;
    static QString clientLogin() { return QStringLiteral("vhtest"); }
    static QString serverName() { return QStringLiteral("fra-1.vpn.varnhold.test"); }
    static QString caFile() { return QStringLiteral(VARNHOLD_TEST_CA_DIR "/ca.pem"); }

    bool isReady() const { return m_script.isReady(); }
    // Set where the machine cannot make namespaces or TUN devices, or lacks the packages.
    QString skipReason() const { return m_script.skipReason(); }
    QString error() const { return m_script.error(); }

    QString systemBus() const { return m_script.value(QStringLiteral("SYSTEM_BUS")); }
    QString clientNamespace() const { return m_script.value(QStringLiteral("CLIENT_NS")); }
    QString responderNamespace() const { return m_script.value(QStringLiteral("RESPONDER_NS")); }
    QString responderAddress() const { return m_script.value(QStringLiteral("RESPONDER_ADDRESS")); }
    QString responderInnerAddress() const { return m_script.value(QStringLiteral("RESPONDER_INNER")); }
    QString clientVici() const { return m_script.value(QStringLiteral("CLIENT_VICI")); }

    // A connection to the world's system bus that the bus, NetworkManager and polkit see as the
    // client user: the socket is made while the process acts as that user.
    QDBusConnection connectAsClient(const QString &name) const;
    // Our backend's options for the world: the client user, short deadlines.
    NetworkManagerSystemVPN::Options clientOptions(const QString &stateFile) const;

    // Kills the responder's charon outright, as a crash or power loss would.
    bool killResponder();
    // The tails of NetworkManager's, charon-nm's, polkitd's and the responder's logs.
    QString logs();

private:
    EndToEndScript m_script;
};
