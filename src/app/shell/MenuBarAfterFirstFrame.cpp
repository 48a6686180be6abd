/*
 * Holds back the menu bar's status-bar set-up until the main window's first frame or the
 * kLongestWait deadline, whichever comes first, then forwards it to the real menu bar. Whichever
 * of the two comes second finds nothing pending.
 */
#include "app/shell/MenuBarAfterFirstFrame.h"

#include "foundation/clock/Clock.h"

MenuBarAfterFirstFrame::MenuBarAfterFirstFrame(Clock &clock)
    : m_clock(clock)
{
}

MenuBarAfterFirstFrame::~MenuBarAfterFirstFrame() = default;

void MenuBarAfterFirstFrame::firstFrameShown()
{
    m_firstFrameShown = true;
    if (m_setupAsked)
        setUpNow();
}

void MenuBarAfterFirstFrame::setupStatusBar()
{
    m_setupAsked = true;
    if (m_firstFrameShown) {
        setUpNow();
        return;
    }
    // A repeated request before the first frame does not restart the deadline.
    if (m_deadline)
        return;
    m_deadline = m_clock.createTimer();
    QObject::connect(m_deadline.get(), &ClockTimer::timeout, m_deadline.get(), [this] { setUpNow(); });
    m_deadline->start(kLongestWait);
}

void MenuBarAfterFirstFrame::setUpNow()
{
    // Cleared first, so a first frame that comes after the deadline does not set up again.
    m_setupAsked = false;
    if (m_deadline)
        m_deadline->stop();
    // Without a menu bar, the request is dropped, not kept.
    if (m_menuBar)
        m_menuBar->setupStatusBar();
}
