/*
 * Hosts one screen in a white window that takes the application's colours, mirrored when asked,
 * with the screen resized to follow the window. show() waits up to five seconds for the window to
 * be exposed, pumping events in 10 ms slices. grab() pumps events for another 400 ms before
 * rendering, and save() writes that frame as a PNG.
 */
#include "app/screen/ScreenWindow.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QQmlEngine>
#include <QQuickItem>

#include "app/screen/PlatformLook.h"

namespace {
void runEventLoop(std::chrono::milliseconds duration)
{
    QDeadlineTimer deadline(duration);
    do {
        // Each pass processes events for at most 5 ms; the do-while always makes at least one
        // pass, even for a zero duration.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (!deadline.hasExpired());
}
} // namespace

ScreenWindow::ScreenWindow(QSize size)
{
    m_window.resize(size);
    m_window.setColor(Qt::white);
    PlatformLook::application().colour(m_window);
}

void ScreenWindow::setMirrored(bool mirrored)
{
    m_mirrored = mirrored;
}

void ScreenWindow::show(QQuickItem *screen)
{
    m_screen = screen;
    // Mirroring needs the screen's engine, so a screen without one is shown unmirrored.
    if (QQmlEngine *engine = qmlEngine(screen))
        PlatformLook::mirror(m_window, *engine, m_mirrored);
    // The QObject parent gives the window ownership of the screen; the parent item puts it into
    // the scene.
    screen->setParent(m_window.contentItem());
    screen->setParentItem(m_window.contentItem());
    screen->setSize(m_window.size());
    // The screen is the connections' context object, so they end when the screen is destroyed.
    QObject::connect(&m_window, &QWindow::widthChanged, screen, [this] { m_screen->setWidth(m_window.width()); });
    QObject::connect(&m_window, &QWindow::heightChanged, screen, [this] { m_screen->setHeight(m_window.height()); });
    m_window.show();
    // After five seconds show() returns even if the window was never exposed.
    QDeadlineTimer deadline(std::chrono::seconds(5));
    while (!m_window.isExposed() && !deadline.hasExpired())
        runEventLoop(std::chrono::milliseconds(10));
}

QImage ScreenWindow::grab(QQuickWindow &window)
{
    runEventLoop(std::chrono::milliseconds(400));  // popup transitions and layouts settle
    return window.grabWindow();
}

bool ScreenWindow::save(QQuickWindow &window, const QString &path)
{
    const QImage image = grab(window);
    // The folder is made before the image is checked; the result is false when the image is null
    // or writing fails.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return !image.isNull() && image.save(path, "PNG");
}
