#include "CharonPair.h"

CharonPair::CharonPair(const QString &user, const QString &password)
    : m_script(QStringLiteral(VARNHOLD_CHARON_PAIR),
               {caFile(), QStringLiteral(VARNHOLD_TEST_CA_DIR "/ikeresponder.pem"),
                QStringLiteral(VARNHOLD_TEST_CA_DIR "/ikeresponder.key"), user, password})
{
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
