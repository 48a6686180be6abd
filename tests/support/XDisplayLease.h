#pragma once

#include <QString>
#include <QtGlobal>

// A display number for an X server of a test's own, held until the lease ends. X servers that choose
// their own number (-displayfd) take the lowest free one, also one whose last server is still going
// away, and then one of them may find its number's socket or lock gone under it. Tests take numbers
// far above those, each under a lock file held for the server's whole life: end the lease only after
// the server has ended.
class XDisplayLease
{
public:
    XDisplayLease();
    ~XDisplayLease();
    Q_DISABLE_COPY_MOVE(XDisplayLease)

    // ":<number>", or empty when no number was free.
    QString display() const;
    // The arguments that start Xvfb on it, writing the number to its standard output once it answers.
    QStringList xvfbArguments() const;

private:
    int m_number = -1;
    int m_lock = -1;
};
