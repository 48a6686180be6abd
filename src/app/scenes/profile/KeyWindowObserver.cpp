#include "app/scenes/profile/KeyWindowObserver.h"

#include <QGuiApplication>
#include <QWindow>

KeyWindowObserver::KeyWindowObserver(QObject *parent)
    : QObject(parent)
{
    // focus leaving the application reports no window: nothing became key then
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *window) {
        if (m_active && window)
            emit windowBecameKey();
    });
}

void KeyWindowObserver::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged();
}
