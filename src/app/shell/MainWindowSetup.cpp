#include "app/shell/MainWindowSetup.h"

#include <QGuiApplication>
#include <QWindow>

#include "app/shell/MainWindowRule.h"

MainWindowSetup::MainWindowSetup(std::function<bool()> statusItemShown, QObject *parent)
    : QObject(parent)
    , m_statusItemShown(std::move(statusItemShown))
{
}

void MainWindowSetup::setupWindowProperties()
{
    if (m_mainWindowCreated)
        return;
    QMetaObject::invokeMethod(this, &MainWindowSetup::setUp, Qt::QueuedConnection);
}

void MainWindowSetup::setUp()
{
    const QList<QWindow *> candidates = MainWindowRule::candidates();
    if (candidates.size() >= 2)
        MainWindowRule::closeAllBut(candidates, candidates.first());
    const QWindowList windows = QGuiApplication::topLevelWindows();
    if (windows.isEmpty() || windows.last()->objectName() == MainWindowRule::kIdentifier)
        return;
    QWindow &window = *windows.last();
    window.setObjectName(MainWindowRule::kIdentifier);
    m_windowDelegate = std::make_unique<WindowDelegate>(m_statusItemShown, [this] { m_mainWindowCreated = false; });
    m_windowDelegate->watch(window);
    m_mainWindowCreated = true;
}
