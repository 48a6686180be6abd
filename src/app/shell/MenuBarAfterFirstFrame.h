#pragma once

#include <chrono>
#include <memory>

#include "app/window/MenuBarProtocol.h"

class Clock;
class ClockTimer;

// The menu bar as the launch sequence sees it: its set-up (the tray icon and its popover) waits
// for the main window's first frame, which then never waits for it; but not for long, since a
// window may never show one (unmapped, minimised, on another workspace, left undrawn by the
// compositor) and the tray icon is then the user's only way in.
class MenuBarAfterFirstFrame final : public MenuBarProtocol
{
public:
    // The set-up is asked for 0.3 s after launch: the icon is there about a second after it.
    static constexpr std::chrono::milliseconds kLongestWait{700};

    explicit MenuBarAfterFirstFrame(Clock &clock);
    ~MenuBarAfterFirstFrame() override;

    void setMenuBar(MenuBarProtocol *menuBar) { m_menuBar = menuBar; }
    // The main window has shown its first frame: a set-up asked for before runs now.
    void firstFrameShown();

    void setupStatusBar() override;
    bool isStatusItemShown() const override { return m_menuBar && m_menuBar->isStatusItemShown(); }

private:
    void setUpNow();

    Clock &m_clock;
    MenuBarProtocol *m_menuBar = nullptr;
    std::unique_ptr<ClockTimer> m_deadline;
    bool m_firstFrameShown = false;
    bool m_setupAsked = false;
};
