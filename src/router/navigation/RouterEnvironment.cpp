#include "router/navigation/RouterEnvironment.h"

#include <QQmlEngine>
#include <QQuickItem>

namespace {
// The environment lives as a direct child, so C++ and QML find the same one.
RouterEnvironment *existing(const QObject *object)
{
    return object->findChild<RouterEnvironment *>(QString(), Qt::FindDirectChildrenOnly);
}
} // namespace

RouterEnvironment *RouterEnvironment::qmlAttachedProperties(QObject *object)
{
    if (auto *environment = existing(object))
        return environment;
    return new RouterEnvironment(object);
}

RouterEnvironment *RouterEnvironment::of(QQuickItem *item)
{
    return qmlAttachedProperties(item);
}

void RouterEnvironment::setIosNavigationController(IOSNavigationController *controller)
{
    if (controller == m_iosNavigationController)
        return;
    m_iosNavigationController = controller;
    emit iosNavigationControllerChanged();
}

IOSNavigationController *RouterEnvironment::navigationControllerFor(const QQuickItem *item)
{
    for (; item; item = item->parentItem()) {
        const auto *environment = existing(item);
        if (environment && environment->m_iosNavigationController)
            return environment->m_iosNavigationController;
    }
    return IOSNavigationController::shared();
}

IOSNavigationController *RouterEnvironment::navigationController() const
{
    IOSNavigationController *controller = navigationControllerFor(qobject_cast<const QQuickItem *>(parent()));
    // a parentless object handed to QML would otherwise become the script's to delete
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    return controller;
}
