/*
 * Sets the shared flag and signals cancellation once, ignoring repeat calls.
 */
#include "core/api/session/CancellationToken.h"

void CancellationState::cancel()
{
    if (m_cancelled)
        return;
    m_cancelled = true;
    emit cancelled();
}

CancellationToken::CancellationToken()
    : m_state(std::make_shared<CancellationState>())
{
}
