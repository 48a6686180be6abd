#include "tests/support/XDisplayLease.h"

#include <QStringList>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
// tests/scripts take theirs from the same range under the same lock files
constexpr int kFirst = 300;
constexpr int kCount = 200;
} // namespace

XDisplayLease::XDisplayLease()
{
    for (int number = kFirst; number < kFirst + kCount; ++number) {
        const QByteArray path = "/tmp/varnhold-test-display-" + QByteArray::number(number) + ".lock";
        const int lock = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (lock < 0)
            continue;
        if (::flock(lock, LOCK_EX | LOCK_NB) == 0) {
            m_number = number;
            m_lock = lock;
            return;
        }
        ::close(lock);
    }
}

XDisplayLease::~XDisplayLease()
{
    if (m_lock >= 0)
        ::close(m_lock);
}

QString XDisplayLease::display() const
{
    return m_number < 0 ? QString() : QStringLiteral(":%1").arg(m_number);
}

QStringList XDisplayLease::xvfbArguments() const
{
    // -noreset: a server whose last client leaves starts over, and a client that connects meanwhile is
    // refused; a test's first client (its own check that the display answers) always leaves
    return {display(), QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"), QStringLiteral("-screen"),
            QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")};
}
