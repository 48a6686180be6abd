#include "app/shell/MainWindowSetup.h"

#include <QWindow>

#include "app/window/MainWindowRule.h"

MainWindowSetup::MainWindowSetup(std::function<bool()> statusItemShown, QObject *parent)
    : QObject(parent)
    , m_windowDelegate(std::move(statusItemShown))
{
}

void MainWindowSetup::setupWindowProperties(QWindow &window)
{
    if (m_mainWindow == &window)
        return;
    QMetaObject::invokeMethod(
        this,
        [this, target = QPointer<QWindow>(&window)] {
            if (target && m_mainWindow != target)
                setUp(*target);
        },
        Qt::QueuedConnection);
}

// The window is the one the shell made: the popover, the tray's menu and any other window made
// later come after it in the application's list and must never take its place.
void MainWindowSetup::setUp(QWindow &window)
{
    MainWindowRule::closeAllBut(MainWindowRule::candidates(), &window);
    window.setObjectName(MainWindowRule::kIdentifier);
    m_windowDelegate.watch(window);
    m_mainWindow = &window;
}
