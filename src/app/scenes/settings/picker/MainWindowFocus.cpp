#include "app/scenes/settings/picker/MainWindowFocus.h"

#include <QQuickItem>
#include <QQuickWindow>

#include "app/window/MainWindowRule.h"

void dropMainWindowFocus()
{
    auto *window = qobject_cast<QQuickWindow *>(MainWindowRule::identified());
    if (!window)
        return;
    // a cleared item hands the focus to its scope: clear up to the window's root
    QQuickItem *focused = window->activeFocusItem();
    while (focused && focused != window->contentItem()) {
        focused->setFocus(false);
        QQuickItem *next = window->activeFocusItem();
        if (next == focused)
            return;
        focused = next;
    }
}
