#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "app/shell/WindowDelegate.h"

// Configures the main window once it is on screen: duplicates of it are closed, and the last
// window gets the identifier "mainWindow" and the window delegate. Runs again for a window
// shown after the main window was closed.
class MainWindowSetup : public QObject
{
    Q_OBJECT
public:
    explicit MainWindowSetup(std::function<bool()> statusItemShown, QObject *parent = nullptr);

    // Queues the set-up after the current pass, unless a configured main window exists.
    void setupWindowProperties();

private:
    void setUp();

    std::function<bool()> m_statusItemShown;
    std::unique_ptr<WindowDelegate> m_windowDelegate;
    bool m_mainWindowCreated = false;
};
