#pragma once

#include <QString>

// Puts the calling thread into a named network namespace until the scope ends. A socket keeps the
// namespace it was made in, so sockets made inside the scope talk from there afterwards too.
class NetworkNamespaceScope
{
public:
    // `path`: the namespace's file, as `ip netns` makes it under /run/netns.
    explicit NetworkNamespaceScope(const QString &path);
    ~NetworkNamespaceScope();
    NetworkNamespaceScope(const NetworkNamespaceScope &) = delete;
    NetworkNamespaceScope &operator=(const NetworkNamespaceScope &) = delete;

    bool entered() const { return m_entered; }

private:
    int m_original = -1;
    bool m_entered = false;
};
