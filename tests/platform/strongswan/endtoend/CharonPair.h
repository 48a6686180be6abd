#pragma once

#include <QString>
#include <memory>

#include "EndToEndScript.h"
#include "platform/strongswan/StrongSwanSystemVPN.h"

class ServiceSim;

// A responder and a client charon in two network namespaces, made by charon-pair.sh: the script
// removes everything when this object goes, and also when the test process dies (its stdin closes).
class CharonPair
{
public:
    // Who signed the responder's certificate: the test CA, or a rogue CA of the test CA's very name.
    enum class Issuer { testCa, sameNameCa };

    // Starts the pair with the responder's one EAP-MSCHAPv2 user ("%any": the password serves every user).
    CharonPair(const QString &user, const QString &password, Issuer issuer = Issuer::testCa);
    // A pair for clients of the local service, which names its own user for each account: the
    // responder takes any user with the password the service hands out.
    static std::unique_ptr<CharonPair> forTheLocalService();
    // Makes the local service send its clients to this pair's responder with that password.
    void serve(ServiceSim &sim) const { serve(sim, responderAddress()); }
    // The same for a responder of this script's that another world runs (one started with servicePassword()).
    static void serve(ServiceSim &sim, const QString &responderAddress);
    // The password the local service hands out, which a responder for its clients takes.
    static QString servicePassword() { return QStringLiteral("s3rvice-issued"); }

    // The name in the responder's certificate: the local service's name for its server in Frankfurt.
    static QString serverName() { return QStringLiteral("fra-1.vpn.varnhold.test"); }
    static QString caFile() { return QStringLiteral(VARNHOLD_TEST_CA_DIR "/ca.pem"); }

    // Whether the pair is up; otherwise skipReason() or error() tells why.
    bool isReady() const { return m_script.isReady(); }
    // Set where the machine cannot make namespaces or TUN devices.
    QString skipReason() const { return m_script.skipReason(); }
    QString error() const { return m_script.error(); }

    QString clientSocket() const { return m_script.value(QStringLiteral("CLIENT_VICI")); }
    QString clientNamespace() const { return m_script.value(QStringLiteral("CLIENT_NS")); }
    QString responderNamespace() const { return m_script.value(QStringLiteral("RESPONDER_NS")); }
    QString responderAddress() const { return m_script.value(QStringLiteral("RESPONDER_ADDRESS")); }
    QString responderInnerAddress() const { return m_script.value(QStringLiteral("RESPONDER_INNER")); }

    // Our backend's options for the client's charon: short deadlines, dead-peer detection every second.
    StrongSwanSystemVPN::Options clientOptions(const QString &stateFile) const;

    // Kills the responder's charon outright (no deletes sent), as a crash or power loss would.
    bool killResponder();
    // How many EAP-MSCHAPv2 answers (which carry what a password can be cracked from) the responder received.
    int eapAnswersReceived();
    // The tails of both charons' logs, for a failure's report.
    QString logs();

private:
    EndToEndScript m_script;
};
