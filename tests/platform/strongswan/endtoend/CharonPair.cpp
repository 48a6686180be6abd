/*
 * Starts the charon-pair script with the chosen issuer's CA, responder certificate and key plus
 * one EAP user and password, then reads the script's printed values back as the client's socket,
 * namespaces and addresses. serve() writes the responder's address and the service password into a
 * simulated service's state. clientOptions() turns the client socket into backend options with
 * short deadlines. The remaining calls each send a one-line command to the running script and wait
 * for its closing marker line.
 */
#include "CharonPair.h"

#include "tools/servicesim/core/ServiceSim.h"
#include "tools/servicesim/modules/SimKnobs.h"

namespace {

QString issuerDir(CharonPair::Issuer issuer)
{
    // Both issuers keep files of the same names, so only the folder differs: the same-name CA's
    // set lives in the samename subfolder.
    return issuer == CharonPair::Issuer::testCa ? QStringLiteral(VARNHOLD_TEST_CA_DIR)
                                                : QStringLiteral(VARNHOLD_TEST_CA_DIR "/samename");
}

} // namespace

// The script takes its arguments in this order: CA, responder certificate, responder key, user,
// password.
CharonPair::CharonPair(const QString &user, const QString &password, Issuer issuer)
    : m_script(QStringLiteral(VARNHOLD_CHARON_PAIR),
               {issuerDir(issuer) + QStringLiteral("/ca.pem"), issuerDir(issuer) + QStringLiteral("/ikeresponder.pem"),
                issuerDir(issuer) + QStringLiteral("/ikeresponder.key"), user, password})
{
}

std::unique_ptr<CharonPair> CharonPair::forTheLocalService()
{
    // "%any" lets the responder accept whatever user name the service puts in each account, as
    // long as the password is the service's.
    return std::make_unique<CharonPair>(QStringLiteral("%any"), servicePassword());
}

void CharonPair::serve(ServiceSim &sim, const QString &responderAddress)
{
    sim.state().insert(SimKnobs::serverIp, responderAddress);
    sim.state().insert(SimKnobs::vpnPassword, servicePassword());
}

StrongSwanSystemVPN::Options CharonPair::clientOptions(const QString &stateFile) const
{
    using namespace std::chrono_literals;
    // caFiles always names the test CA, whichever issuer the pair was built with; tests that want
    // other trust replace it after this call.
    return {
        .socketPath = clientSocket(),
        .stateFile = stateFile,
        .caFiles = {caFile()},
        .startTimeout = 5s,
        .commandTimeout = 2s,
        .reconnectInterval = 200ms,
        .mediumDeadPeerDelay = 1s,
        .firstRetry = 500ms,
        .retryCeiling = 2s,
    };
}

bool CharonPair::killResponder()
{
    // Any reply ending in "killed" counts as success; a timeout or an exited script gives an empty
    // list and so false.
    return !m_script.ask("kill-responder\n", QStringLiteral("killed")).isEmpty();
}

int CharonPair::eapAnswersReceived()
{
    const QStringList answer = m_script.ask("eap-answers\n", QStringLiteral("--- end"));
    // The count is the first line before the end marker, and toInt() gives 0 for a non-numeric
    // line; -1 means the script did not answer at all, which callers can tell apart from zero
    // answers.
    return answer.isEmpty() ? -1 : answer.first().toInt();
}

QString CharonPair::logs()
{
    return m_script.ask("logs\n", QStringLiteral("--- end")).join(u'\n');
}
