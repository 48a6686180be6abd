#include "CharonPair.h"

#include <QDeadlineTimer>

namespace {

constexpr int kSkipped = 77;  // the script could not make namespaces or TUN devices

} // namespace

CharonPair::CharonPair(const QString &user, const QString &password)
{
    m_script.setProgram(QStringLiteral(VARNHOLD_CHARON_PAIR));
    m_script.setArguments({caFile(), QStringLiteral(VARNHOLD_TEST_CA_DIR "/ikeresponder.pem"),
                           QStringLiteral(VARNHOLD_TEST_CA_DIR "/ikeresponder.key"), user, password});
    m_script.start();
    const QStringList lines = m_script.waitForStarted(5000) ? ask({}, QStringLiteral("ready")) : QStringList();
    m_ready = !lines.isEmpty();
    if (m_ready) {
        for (const QString &line : lines) {
            const qsizetype equals = line.indexOf(u'=');
            if (equals > 0)
                m_values.insert(line.left(equals), line.mid(equals + 1));
        }
        return;
    }
    m_script.waitForFinished(5000);
    const QString stderrText = QString::fromUtf8(m_script.readAllStandardError()).trimmed();
    if (m_script.exitStatus() == QProcess::NormalExit && m_script.exitCode() == kSkipped)
        m_skipReason = stderrText.section(QStringLiteral("skip: "), 1);
    else
        m_error = QStringLiteral("charon-pair.sh did not get ready: ") + stderrText;
}

CharonPair::~CharonPair()
{
    // end of input is the script's signal to remove everything
    m_script.closeWriteChannel();
    if (!m_script.waitForFinished(10000))
        m_script.kill();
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
    return !ask("kill-responder\n", QStringLiteral("killed")).isEmpty();
}

QString CharonPair::logs()
{
    return ask("logs\n", QStringLiteral("--- end")).join(u'\n');
}

QStringList CharonPair::ask(const QByteArray &command, const QString &last)
{
    if (!command.isEmpty())
        m_script.write(command);
    QStringList lines;
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        while (m_script.canReadLine()) {
            const QString line = QString::fromUtf8(m_script.readLine()).trimmed();
            lines.append(line);
            if (line == last)
                return lines;
        }
        if (m_script.state() == QProcess::NotRunning || !m_script.waitForReadyRead(int(deadline.remainingTime())))
            break;
    }
    return {};
}
