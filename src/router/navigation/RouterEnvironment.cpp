#include "navigation/RouterEnvironment.h"

#include <QQuickItem>
#include <QtQml/qqml.h>

RouterEnvironment *RouterEnvironment::qmlAttachedProperties(QObject *object)
{
    return new RouterEnvironment(object);
}

RouterEnvironment *RouterEnvironment::of(QQuickItem *item)
{
    return qobject_cast<RouterEnvironment *>(qmlAttachedPropertiesObject<RouterEnvironment>(item, true));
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
        const auto *environment =
            qobject_cast<RouterEnvironment *>(qmlAttachedPropertiesObject<RouterEnvironment>(item, false));
        if (environment && environment->m_iosNavigationController)
            return environment->m_iosNavigationController;
    }
    return IOSNavigationController::shared();
}
