#include "app/shell/WindowScreenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>

#include "app/shell/ShellLog.h"

void saveWindowScreenshotAndQuit(QQuickWindow &window, const QString &path, std::chrono::milliseconds settle)
{
    QTimer::singleShot(settle, &window, [window = QPointer(&window), path] {
        const QImage image = window->grabWindow();
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (image.isNull() || !image.save(path, "PNG"))
            qCWarning(lcShell) << "could not save the window to" << path;
        else
            qCInfo(lcShell) << "saved the window to" << path;
        QCoreApplication::quit();
    });
}
