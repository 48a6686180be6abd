/*
 * Lays the views of a navigation controller's stack over this item and redoes it on each stack
 * change and each resize. A view found in the controller's display stack is reparented here,
 * placed at the origin, sized to fill this item and given its index there as z. Every other
 * stacked view is hidden.
 */
#include "app/scenes/profile/PushedViews.h"

PushedViews::PushedViews(QQuickItem *parent)
    : QQuickItem(parent)
{
}

void PushedViews::setNavigation(IOSNavigationController *navigation)
{
    if (navigation == m_navigation)
        return;
    // Drops the link to the previous controller, so its stack changes no longer lay out this item.
    disconnect(m_stackChanged);
    m_navigation = navigation;
    if (navigation)
        m_stackChanged = connect(navigation, &IOSNavigationController::stackChanged, this, &PushedViews::layOut);
    layOut();
    emit navigationChanged();
}

void PushedViews::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    layOut();
}

void PushedViews::layOut()
{
    if (!m_navigation)
        return;
    const QList<QQuickItem *> shown = m_navigation->displayStack();
    for (QQuickItem *view : m_navigation->stack()) {
        // A view's index in the display stack is its layer: a display stack [A, B] gives A z 0 and
        // B z 1, so B draws over A; -1 means not displayed.
        const qsizetype layer = shown.indexOf(view);
        view->setVisible(layer >= 0);
        // Hidden views keep their current parent and geometry.
        if (layer < 0)
            continue;
        view->setParentItem(this);
        view->setPosition({0, 0});
        view->setSize(size());
        view->setZ(qreal(layer));
    }
}
