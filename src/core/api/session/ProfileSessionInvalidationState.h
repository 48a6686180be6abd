#pragma once

#include <QMutex>
#include <QSet>

// Identities of API sessions that were replaced; their requests are never retried.
// Entries are never removed.
class ProfileSessionInvalidationState
{
public:
    static ProfileSessionInvalidationState &shared();

    void markInvalidated(quint64 sessionIdentity);
    bool wasInvalidated(quint64 sessionIdentity) const;

private:
    mutable QMutex m_lock;
    QSet<quint64> m_invalidatedSessionIDs;
};
