/*
 * Switches the calling thread into the network namespace at the given path, keeping a descriptor
 * to the thread's own namespace so the destructor can switch back. entered() is true only when
 * both files opened and setns succeeded, and only then does the destructor switch back.
 */
#include "NetworkNamespaceScope.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <QtGlobal>

NetworkNamespaceScope::NetworkNamespaceScope(const QString &path)
{
    m_original = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    const int target = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
    m_entered = m_original >= 0 && target >= 0 && ::setns(target, CLONE_NEWNET) == 0;
    if (target >= 0)
        ::close(target);
}

NetworkNamespaceScope::~NetworkNamespaceScope()
{
    // the rest of the test must run where it started
    if (m_entered && ::setns(m_original, CLONE_NEWNET) != 0)
        qFatal("cannot return to the test's own network namespace");
    if (m_original >= 0)
        ::close(m_original);
}
