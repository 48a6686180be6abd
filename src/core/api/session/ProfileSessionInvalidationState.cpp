/*
 * Holds one process-wide set of replaced session identities behind a mutex, so any thread can mark
 * or query one.
 */
#include "core/api/session/ProfileSessionInvalidationState.h"

ProfileSessionInvalidationState &ProfileSessionInvalidationState::shared()
{
    // A function-local static is built on first use, and C++ makes that construction thread-safe.
    static ProfileSessionInvalidationState state;
    return state;
}

void ProfileSessionInvalidationState::markInvalidated(quint64 sessionIdentity)
{
    const QMutexLocker locker(&m_lock);
    m_invalidatedSessionIDs.insert(sessionIdentity);
}

bool ProfileSessionInvalidationState::wasInvalidated(quint64 sessionIdentity) const
{
    const QMutexLocker locker(&m_lock);
    return m_invalidatedSessionIDs.contains(sessionIdentity);
}
