#include "modifier/RouterCustomNavigationModifier.h"

#include "navigation/IOSNavigationController.h"
#include "navigation/RouterEnvironment.h"

RouterCustomNavigationModifier::RouterCustomNavigationModifier(QQuickItem *host, ScreenBuilder screen, QObject *parent)
    : QObject(parent)
    , m_host(host)
    , m_screen(std::move(screen))
{
}

void RouterCustomNavigationModifier::receive(const QVariant &screen)
{
    RouterEnvironment::navigationControllerFor(m_host)->push(m_screen(screen));
}
