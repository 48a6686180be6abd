/*
 * Keeps a copied flag for QML. Each mark() sets it, and a one-shot timer from the injected clock
 * clears it after resetAfter; m_resets owns each pending timer until it fires.
 */
#include "app/scenes/statistics/CopiedMark.h"

#include <algorithm>

#include "foundation/clock/Clock.h"

CopiedMark::CopiedMark(QObject *parent)
    : CopiedMark(Clock::system(), parent)
{
}

CopiedMark::CopiedMark(Clock &clock, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
{
}

CopiedMark::~CopiedMark() = default;

void CopiedMark::mark()
{
    setCopied(true);
    auto reset = m_clock.createTimer();
    ClockTimer *timer = reset.get();
    connect(timer, &ClockTimer::timeout, this, [this, timer] {
        setCopied(false);
        // a reset runs once; its timer goes once it has finished signalling
        const auto done = std::find_if(m_resets.begin(), m_resets.end(),
                                       [timer](const auto &pending) { return pending.get() == timer; });
        // release takes the timer from its owner, so deleteLater frees it after its timeout signal
        // returns rather than inside it; erase then drops the empty entry.
        done->release()->deleteLater();
        m_resets.erase(done);
    });
    timer->start(resetAfter);
    m_resets.push_back(std::move(reset));
}

void CopiedMark::setCopied(bool copied)
{
    if (m_copied == copied)
        return;
    m_copied = copied;
    emit copiedChanged();
}
