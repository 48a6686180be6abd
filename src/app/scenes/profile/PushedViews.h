#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include "router/navigation/IOSNavigationController.h"

// Shows a push stack's top two views filling this item, the newer over the older; the views
// further down stay hidden until they come back up.
class PushedViews : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(IOSNavigationController *navigation READ navigation WRITE setNavigation NOTIFY navigationChanged)
public:
    explicit PushedViews(QQuickItem *parent = nullptr);

    IOSNavigationController *navigation() const { return m_navigation; }
    void setNavigation(IOSNavigationController *navigation);

signals:
    void navigationChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void layOut();

    QPointer<IOSNavigationController> m_navigation;
    QMetaObject::Connection m_stackChanged;
};
