#include "platform/placement/ActivationPolicy.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

WindowActivationPolicy::WindowActivationPolicy(TaskbarPresenceProtocol &presence,
                                               std::function<bool()> trayHostPresent, QObject *parent)
    : QObject(parent), m_presence(presence), m_trayHostPresent(std::move(trayHostPresent))
{
    // a window's state is set again each time it is shown: the window manager drops it on hiding
    qApp->installEventFilter(this);
}

void WindowActivationPolicy::setActivationPolicy(ActivationPolicy policy)
{
    m_policy = policy == ActivationPolicy::prohibited ? ActivationPolicy::regular : policy;
    const bool skip = skipsTaskbar();
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (isOrdinary(*window))
            m_presence.setSkipTaskbar(*window, skip);
    }
}

bool WindowActivationPolicy::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWindowType()) {
        auto *window = static_cast<QWindow *>(watched);
        if (window->isTopLevel() && isOrdinary(*window))
            m_presence.setSkipTaskbar(*window, skipsTaskbar());
    }
    return false;
}

// Without a tray host an accessory would leave no way back to its windows.
bool WindowActivationPolicy::skipsTaskbar() const
{
    return m_policy == ActivationPolicy::accessory && m_trayHostPresent();
}

// Tool windows and popups keep their own taskbar rules.
bool WindowActivationPolicy::isOrdinary(const QWindow &window)
{
    return window.type() == Qt::Window || window.type() == Qt::Dialog;
}
