#pragma once

#include "platform/placement/ActivationPolicy.h"

// The EWMH states _NET_WM_STATE_SKIP_TASKBAR and _SKIP_PAGER on X11: written into a window not
// yet mapped (Qt merges its own states into them when it maps), asked of the window manager
// for a window on screen. Does nothing on other platforms: Wayland offers no such state.
class X11TaskbarPresence final : public TaskbarPresenceProtocol
{
public:
    void setSkipTaskbar(QWindow &window, bool skip) override;

    // Whether `window` carries both states now (read back from the X server).
    static bool skipsTaskbar(QWindow &window);
};
