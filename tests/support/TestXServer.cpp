#include "tests/support/TestXServer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
constexpr int kFirst = 300;
constexpr int kCount = 200;
} // namespace

TestXServer::TestXServer()
{
    for (int number = kFirst; number < kFirst + kCount && m_lock < 0; ++number) {
        const QByteArray path = "/tmp/varnhold-test-display-" + QByteArray::number(number) + ".lock";
        const int lock = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (lock >= 0 && ::flock(lock, LOCK_EX | LOCK_NB) == 0) {
            m_number = number;
            m_lock = lock;
        } else if (lock >= 0) {
            ::close(lock);
        }
    }
    if (m_lock < 0)
        return;
    // -displayfd: the number on standard output once it takes connections. -noreset: a server whose
    // last client leaves starts over, and a client that connects meanwhile is refused; a test's first
    // client (its own check that the display answers) always leaves.
    m_server.start(QStringLiteral("Xvfb"),
                   {display(), QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                    QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x800x24"),
                    QStringLiteral("-nolisten"), QStringLiteral("tcp")});
}

TestXServer::~TestXServer()
{
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished();
        }
    }
    if (m_lock >= 0)
        ::close(m_lock);
}

QString TestXServer::display() const
{
    return m_number < 0 ? QString() : QStringLiteral(":%1").arg(m_number);
}

bool TestXServer::ready()
{
    return m_server.canReadLine() || m_server.waitForReadyRead(0);
}
