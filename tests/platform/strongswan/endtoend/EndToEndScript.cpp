/*
 * Runs a set-up script as a child process and talks to it line by line over its stdin and stdout.
 * The constructor starts it and reads its NAME=VALUE lines up to "ready" into a table. Otherwise
 * it waits for the script to exit and keeps why: a skip reason for exit code 77, an error for
 * anything else. ask() reads both the start-up lines and later command replies. The destructor
 * closes stdin so the script removes its world, and kills it after ten seconds.
 */
#include "EndToEndScript.h"

#include <QDeadlineTimer>
#include <QFileInfo>

namespace {

constexpr int kSkipped = 77;  // the script could not make its world on this machine

} // namespace

EndToEndScript::EndToEndScript(const QString &program, const QStringList &arguments, const QStringList &environment)
{
    QProcessEnvironment settings = QProcessEnvironment::systemEnvironment();
    for (const QString &setting : environment)
        settings.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    m_process.setProcessEnvironment(settings);
    m_process.setProgram(program);
    m_process.setArguments(arguments);
    m_process.start();
    // An empty command writes nothing, so this only collects what the script prints by itself up
    // to "ready"; a process that does not start within five seconds goes straight to the failure
    // path.
    const QStringList lines = m_process.waitForStarted(5000) ? ask({}, QStringLiteral("ready")) : QStringList();
    m_ready = !lines.isEmpty();
    if (m_ready) {
        for (const QString &line : lines) {
            const qsizetype equals = line.indexOf(u'=');
            // equals > 0 skips lines without '=' (such as "ready" itself) and lines that begin
            // with '='.
            if (equals > 0)
                m_values.insert(line.left(equals), line.mid(equals + 1));
        }
        return;
    }
    // Lets the failed script finish, so its exit status, exit code and full stderr can be read.
    m_process.waitForFinished(5000);
    const QString stderrText = QString::fromUtf8(m_process.readAllStandardError()).trimmed();
    // Only a normal exit with code 77 is a skip; for stderr "skip: no TUN device" the reason kept
    // is "no TUN device". A crash or any other code becomes an error.
    if (m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == kSkipped)
        m_skipReason = stderrText.section(QStringLiteral("skip: "), 1);
    else
        m_error = QFileInfo(program).fileName() + QStringLiteral(" did not get ready: ") + stderrText;
}

EndToEndScript::~EndToEndScript()
{
    // end of input is the script's signal to remove everything
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(10000))
        m_process.kill();
}

QStringList EndToEndScript::ask(const QByteArray &command, const QString &last, std::chrono::milliseconds timeout)
{
    if (!command.isEmpty())
        m_process.write(command);
    QStringList lines;
    const QDeadlineTimer deadline(timeout);
    while (!deadline.hasExpired()) {
        while (m_process.canReadLine()) {
            const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
            lines.append(line);
            // Lines are trimmed before comparing, so the marker matches even with a trailing
            // carriage return.
            if (line == last)
                return lines;
        }
        // Each wait gets only the time left, so the whole call stays within timeout; an exited or
        // silent script ends it with an empty list, even if some lines had already been read.
        if (m_process.state() == QProcess::NotRunning || !m_process.waitForReadyRead(int(deadline.remainingTime())))
            break;
    }
    return {};
}
