#include "platform/urlopener/WatchedLaunch.h"

#include <unistd.h>

using namespace Qt::StringLiterals;

WatchedLaunch::~WatchedLaunch()
{
    m_shell.disconnect(this);
    if (m_shell.state() != QProcess::NotRunning) {
        m_shell.kill();
        m_shell.waitForFinished();
    }
}

void WatchedLaunch::start(const QString &program, const QStringList &arguments)
{
    // "exit" after the program keeps the shell from exec'ing it: the program must not be the process
    // that the watch kills
    m_shell.setProgram(u"/bin/sh"_s);
    m_shell.setArguments(QStringList{u"-c"_s, uR"("$@"; exit $?)"_s, u"sh"_s, program} + arguments);
    m_shell.setStandardInputFile(QProcess::nullDevice());
    // no pipe to the client, which would break under a browser that outlives it; what the program
    // says goes to the client's console
    m_shell.setProcessChannelMode(QProcess::ForwardedChannels);
    // out of the client's session and process group: a Ctrl-C for the client is not the browser's
    m_shell.setChildProcessModifier([] { ::setsid(); });
    connect(&m_shell, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        emit ended(status == QProcess::NormalExit && code == 0);
    });
    connect(&m_shell, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            emit ended(false);
    });
    m_shell.start();
}
