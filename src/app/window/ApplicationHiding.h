#pragma once

#include <QList>
#include <QPointer>
#include <QWindow>

// Whether the application is hidden: its ordinary windows off screen at once, to come back
// together. Main thread only.
class ApplicationHiding
{
public:
    static ApplicationHiding &shared();

    bool isHidden() const { return m_hidden; }
    // Hides every window; the ordinary ones on screen come back on unhide().
    void hide();
    void unhide();

private:
    bool m_hidden = false;
    QList<QPointer<QWindow>> m_hiddenWindows;
};
