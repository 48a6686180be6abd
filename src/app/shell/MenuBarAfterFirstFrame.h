#pragma once

#include "app/window/MenuBarProtocol.h"

// The menu bar as the launch sequence sees it: its set-up (the tray icon and its popover) waits
// for the main window's first frame, which then never waits for it.
class MenuBarAfterFirstFrame final : public MenuBarProtocol
{
public:
    void setMenuBar(MenuBarProtocol *menuBar) { m_menuBar = menuBar; }
    // The main window has shown its first frame: a set-up asked for before runs now.
    void firstFrameShown();

    void setupStatusBar() override;
    bool isStatusItemShown() const override { return m_menuBar && m_menuBar->isStatusItemShown(); }

private:
    MenuBarProtocol *m_menuBar = nullptr;
    bool m_firstFrameShown = false;
    bool m_setupAsked = false;
};
