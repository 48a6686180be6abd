/*
 * A process-wide instance hides every top-level window at once and later shows again only the
 * ordinary windows that were on screen, kept as guarded pointers so a window destroyed in between
 * is skipped.
 */
#include "app/window/ApplicationHiding.h"

#include <QGuiApplication>

ApplicationHiding &ApplicationHiding::shared()
{
    static ApplicationHiding hiding;
    return hiding;
}

void ApplicationHiding::hide()
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        // a popup or the tray's popover does not come back with the others
        const bool ordinary = window->type() == Qt::Window || window->type() == Qt::Dialog;
        if (ordinary && window->isVisible())
            m_hiddenWindows.append(window);
        window->hide();
    }
    m_hidden = true;
}

void ApplicationHiding::unhide()
{
    // std::exchange empties the list before the windows are shown, so a second unhide() shows
    // nothing and the next hide() starts from an empty list.
    for (const QPointer<QWindow> &window : std::exchange(m_hiddenWindows, {})) {
        if (window)
            window->show();
    }
    m_hidden = false;
}
