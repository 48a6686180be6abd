#pragma once

// Admits one pause at a time: a pause that went through holds it until released.
class PauseGate
{
public:
    // False (and nothing changes) while a pause holds the gate.
    bool tryEnter();
    void release() { m_isPausing = false; }

private:
    bool m_isPausing = false;
};
