#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

#include "app/shell/WindowDelegate.h"

class QWindow;

// Configures the window the shell made as the main window, once: duplicates of it are closed, and
// it gets the identifier "mainWindow" and the window delegate. Closing it only takes it off
// screen, so it stays configured for the life of the process.
class MainWindowSetup : public QObject
{
    Q_OBJECT
public:
    explicit MainWindowSetup(std::function<bool()> statusItemShown, QObject *parent = nullptr);

    // Queues the set-up of `window` after the current pass, unless it is configured already.
    void setupWindowProperties(QWindow &window);

private:
    void setUp(QWindow &window);

    WindowDelegate m_windowDelegate;
    QPointer<QWindow> m_mainWindow;
};
