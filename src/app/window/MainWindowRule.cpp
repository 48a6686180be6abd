/*
 * Finds the main window, or windows that look like duplicates of it, among the application's
 * top-level windows by object name or title, then closes or fronts them. Each lookup rescans
 * QGuiApplication::topLevelWindows(), so nothing is cached between calls.
 */
#include "app/window/MainWindowRule.h"

#include <QGuiApplication>
#include <QWindow>

namespace MainWindowRule {

bool isCandidate(const QWindow &window)
{
    // The title test is a case-sensitive substring match, so any window whose title merely
    // contains the name counts as a candidate.
    return window.objectName() == kIdentifier || window.title().contains(kTitle, Qt::CaseSensitive);
}

QList<QWindow *> candidates()
{
    QList<QWindow *> found;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (isCandidate(*window))
            found.append(window);
    }
    return found;
}

void closeAllBut(const QList<QWindow *> &candidates, const QWindow *keep)
{
    for (QWindow *window : candidates) {
        if (window != keep)
            window->close();
    }
}

QWindow *identified()
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->objectName() == kIdentifier)
            return window;
    }
    return nullptr;
}

void bringToFront(QWindow &window)
{
    if (window.windowStates() & Qt::WindowMinimized)
        window.setWindowStates(window.windowStates() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.requestActivate();
}

} // namespace MainWindowRule
