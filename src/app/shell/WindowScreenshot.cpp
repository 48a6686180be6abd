/*
 * Waits `settle`, then saves the window through ScreenWindow::save and quits the application
 * whether or not the save succeeded.
 */
#include "app/shell/WindowScreenshot.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>

#include "app/screen/ScreenWindow.h"
#include "app/shell/ShellLog.h"

void saveWindowScreenshotAndQuit(QQuickWindow &window, const QString &path, std::chrono::milliseconds settle)
{
    // The window is the timer's context object, so the timer is dropped if the window is destroyed
    // first.
    QTimer::singleShot(settle, &window, [window = QPointer(&window), path] {
        if (!ScreenWindow::save(*window, path))
            qCWarning(lcShell) << "could not save the window to" << path;
        else
            qCInfo(lcShell) << "saved the window to" << path;
        QCoreApplication::quit();
    });
}
