#include "CharonPair.h"

#include "tools/servicesim/core/ServiceSim.h"
#include "tools/servicesim/modules/SimKnobs.h"

namespace {
const QString kServicePassword = QStringLiteral("s3rvice-issued");
}

CharonPair::CharonPair(const QString &user, const QString &password)
    : m_script(QStringLiteral(VARNHOLD_CHARON_PAIR),
               {caFile(), QStringLiteral(VARNHOLD_TEST_CA_DIR "/ikeresponder.pem"),
                QStringLiteral(VARNHOLD_TEST_CA_DIR "/ikeresponder.key"), user, password})
{
}

std::unique_ptr<CharonPair> CharonPair::forTheLocalService()
{
    return std::make_unique<CharonPair>(QStringLiteral("%any"), kServicePassword);
}

void CharonPair::serve(ServiceSim &sim) const
{
    sim.state().insert(SimKnobs::serverIp, responderAddress());
    sim.state().insert(SimKnobs::vpnPassword, kServicePassword);
}

StrongSwanSystemVPN::Options CharonPair::clientOptions(const QString &stateFile) const
{
    using namespace std::chrono_literals;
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
    return !m_script.ask("kill-responder\n", QStringLiteral("killed")).isEmpty();
}

QString CharonPair::logs()
{
    return m_script.ask("logs\n", QStringLiteral("--- end")).join(u'\n');
}
