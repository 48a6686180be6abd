#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "router/navigation/IOSNavigationController.h"

class QQuickItem;

// Values a container hands down to the screens inside it, as attached properties:
// `RouterEnvironment.iosNavigationController: flow` on the container's item.
class RouterEnvironment : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("set as attached properties")
    QML_ATTACHED(RouterEnvironment)
    Q_PROPERTY(IOSNavigationController *iosNavigationController READ iosNavigationController WRITE
                   setIosNavigationController NOTIFY iosNavigationControllerChanged)

public:
    using QObject::QObject;
    static RouterEnvironment *qmlAttachedProperties(QObject *object);
    // The environment of `item` for C++ containers.
    static RouterEnvironment *of(QQuickItem *item);

    IOSNavigationController *iosNavigationController() const { return m_iosNavigationController; }
    void setIosNavigationController(IOSNavigationController *controller);

    // The push stack `item` sees: the nearest one set on it or above it, else the shared one.
    static IOSNavigationController *navigationControllerFor(const QQuickItem *item);
    // The push stack the item this is attached to sees now, so a pushed screen can pop itself:
    // `RouterEnvironment.navigationController().pop()`.
    Q_INVOKABLE IOSNavigationController *navigationController() const;

signals:
    void iosNavigationControllerChanged();

private:
    QPointer<IOSNavigationController> m_iosNavigationController;
};
