/*
 * Sets a flag on entry that blocks further entries until release clears it.
 */
#include "core/vpn/PauseGate.h"

bool PauseGate::tryEnter()
{
    if (m_isPausing)
        return false;
    m_isPausing = true;
    return true;
}
