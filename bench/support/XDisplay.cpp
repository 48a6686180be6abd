/*
 * Picks the X display a bench draws on: the inherited DISPLAY if set, else a forked Xvfb that
 * writes its display number into a pipe, which is read and then exported as DISPLAY; the
 * destructor ends only a server this object started.
 */
#include "bench/support/XDisplay.h"

#include <QByteArray>
#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

XDisplay::XDisplay()
{
    m_name = qEnvironmentVariable("DISPLAY");
    int ends[2];
    // An existing DISPLAY, or a pipe that cannot be made, leaves m_xvfb at -1, so the destructor
    // kills nothing and the name shows whose display it is.
    if (!m_name.isEmpty() || ::pipe(ends) != 0)
        return;
    m_xvfb = ::fork();
    if (m_xvfb == 0) {
        ::close(ends[0]);
        const QByteArray fd = QByteArray::number(ends[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.constData(), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
                 static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ::close(ends[1]);
    // it writes the display's number once it listens
    QByteArray number;
    pollfd said{ends[0], POLLIN, 0};
    char buffer[16];
    // Reads until a newline arrives, each wait lasting up to ten seconds; a server that stays
    // silent or exits leaves the name empty, so ready() is false.
    while (!number.endsWith('\n') && ::poll(&said, 1, 10000) > 0) {
        const ssize_t read = ::read(ends[0], buffer, sizeof buffer);
        if (read <= 0)
            break;
        number.append(buffer, read);
    }
    ::close(ends[0]);
    if (!number.endsWith('\n'))
        return;
    // A reported "99\n" becomes ":99".
    m_name = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    qputenv("DISPLAY", m_name.toUtf8());
}

XDisplay::~XDisplay()
{
    if (m_xvfb <= 0)
        return;
    ::kill(m_xvfb, SIGTERM);
    ::waitpid(m_xvfb, nullptr, 0);
}

QString XDisplay::description() const
{
    return m_xvfb > 0 ? m_name + QStringLiteral(" (an Xvfb of the bench's own)") : m_name + QStringLiteral(" (DISPLAY)");
}
