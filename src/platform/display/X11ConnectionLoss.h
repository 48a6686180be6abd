#pragma once

#include <QtGlobal>

// When the X server goes away, Qt's X11 platform warns and then calls exit() on whichever thread
// met the loss: static objects are destroyed while the render and image threads still draw with
// them. While this lives, the process ends at once after that warning instead.
class X11ConnectionLoss
{
public:
    // Does nothing off X11. Made after the application object, gone before it.
    X11ConnectionLoss();
    ~X11ConnectionLoss();
    Q_DISABLE_COPY_MOVE(X11ConnectionLoss)

private:
    bool m_watching = false;
};
