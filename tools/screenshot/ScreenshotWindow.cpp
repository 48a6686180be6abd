/*
 * Shows one Qt Quick item in a window sized at construction, waits for the window to be exposed
 * and for transitions to settle, then grabs a frame and saves it as PNG; setRightToLeft mirrors
 * the window's root item.
 */
#include "ScreenshotWindow.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <memory>

namespace {
void runEventLoop(int milliseconds)
{
    // Being a do-while, the loop processes events at least once even for zero milliseconds.
    QDeadlineTimer deadline(milliseconds);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (!deadline.hasExpired());
}
} // namespace

ScreenshotWindow::ScreenshotWindow(QQmlEngine &engine, QSize size)
    : m_engine(engine)
{
    m_window.resize(size);
    m_window.setColor(Qt::white);
}

void ScreenshotWindow::setRightToLeft(bool rightToLeft)
{
    // LayoutMirroring is reachable by name only inside a document that imports QtQuick.
    QQmlComponent importer(&m_engine);
    importer.setData("import QtQuick\nQtObject {}", QUrl());
    // The object lives until the function returns, after both writes that use its context.
    const std::unique_ptr<QObject> scope(importer.create());
    QQmlContext *context = qmlContext(scope.get());
    QQuickItem *root = m_window.contentItem();
    QQmlProperty(root, QStringLiteral("LayoutMirroring.enabled"), context).write(rightToLeft);
    // childrenInherit makes every child of the root follow the mirroring.
    QQmlProperty(root, QStringLiteral("LayoutMirroring.childrenInherit"), context).write(rightToLeft);
}

void ScreenshotWindow::show(QQuickItem *screen)
{
    m_screen = screen;
    // The QObject parent makes the window's content item own the screen; the parent item makes it
    // draw there.
    screen->setParent(m_window.contentItem());
    screen->setParentItem(m_window.contentItem());
    screen->setSize(m_window.size());
    m_window.show();
    // Gives up after five seconds without failing; save then reports the outcome.
    QDeadlineTimer deadline(5000);
    while (!m_window.isExposed() && !deadline.hasExpired())
        runEventLoop(10);
}

QImage ScreenshotWindow::grab()
{
    runEventLoop(400);  // popup transitions and layouts settle
    return m_window.grabWindow();
}

bool ScreenshotWindow::save(const QString &path)
{
    const QImage image = grab();
    // The folder is made before the image is checked; false comes back for a null image or a
    // failed write.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return !image.isNull() && image.save(path, "PNG");
}
