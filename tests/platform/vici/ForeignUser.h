#pragma once

#include <QFile>
#include <QString>
#include <sys/syscall.h>
#include <unistd.h>

// charon's socket as a user meets it who may not open it, while this object lives: the socket is made
// owner-only, and root (whom file modes do not stop) takes another user's identity on this thread
// alone, as the raw syscall does (the C library's would change every thread).
class ForeignUser
{
public:
    explicit ForeignUser(const QString &socket)
    {
        const bool root = geteuid() == 0;
        QFile::setPermissions(socket, root ? QFile::ReadOwner | QFile::WriteOwner : QFile::Permissions());
        if (root)
            m_switched = syscall(SYS_setresuid, -1, 65534, -1) == 0;
    }
    ~ForeignUser()
    {
        if (m_switched)
            syscall(SYS_setresuid, -1, 0, -1);
    }
    ForeignUser(const ForeignUser &) = delete;
    ForeignUser &operator=(const ForeignUser &) = delete;

private:
    bool m_switched = false;
};
