#pragma once

#include <QString>
#include <sys/types.h>

// The X display a bench measures on: the one DISPLAY names, else an Xvfb of its own, named in
// DISPLAY for this process and what it starts, and ended with this object. It needs no application
// object, which on X needs the display first.
class XDisplay
{
public:
    XDisplay();
    ~XDisplay();
    XDisplay(const XDisplay &) = delete;
    XDisplay &operator=(const XDisplay &) = delete;

    // Whether a display is there to draw on.
    bool ready() const { return !m_name.isEmpty(); }
    // The display, and whose it is.
    QString description() const;

private:
    pid_t m_xvfb = -1;
    QString m_name;
};
