/*
 * Pushes a freshly built view of each received screen onto the navigation controller that
 * RouterEnvironment finds for the host.
 */
#include "router/modifier/RouterCustomNavigationModifier.h"

#include "router/navigation/IOSNavigationController.h"
#include "router/navigation/RouterEnvironment.h"

RouterCustomNavigationModifier::RouterCustomNavigationModifier(QQuickItem *host, ScreenBuilder screen, QObject *parent)
    : QObject(parent)
    , m_host(host)
    , m_screen(std::move(screen))
{
}

void RouterCustomNavigationModifier::receive(const QVariant &screen)
{
    // A new view is built on every receive.
    RouterEnvironment::navigationControllerFor(m_host)->push(m_screen(screen));
}
