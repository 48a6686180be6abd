/*
 * Keeps one replaceable view inside a fixed item: setView swaps views, geometryChange keeps the
 * view at the holder's size, and followImplicitSize copies the view's implicit size up, so layouts
 * around the holder size it by its content.
 */
#include "router/modifier/RouterScreenHolder.h"

RouterScreenHolder::RouterScreenHolder(QObject *owner)
{
    // The owner is only the QObject parent, so the holder is deleted with it; no parent item is
    // set here.
    setParent(owner);
    setClip(true);
}

void RouterScreenHolder::setView(QQuickItem *view)
{
    if (m_view) {
        m_view->disconnect(this);
        m_view->setVisible(false);
        m_view->setParentItem(nullptr);
        m_view->deleteLater();  // the old view may still be inside its own signal
    }
    m_view = view;
    if (view) {
        view->setParent(this);
        view->setParentItem(this);
        view->setPosition({0, 0});
        view->setSize(size());
        connect(view, &QQuickItem::implicitWidthChanged, this, &RouterScreenHolder::followImplicitSize);
        connect(view, &QQuickItem::implicitHeightChanged, this, &RouterScreenHolder::followImplicitSize);
    }
    // Runs even for a null view, so an empty holder falls back to an implicit size of 0 by 0.
    followImplicitSize();
}

void RouterScreenHolder::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (m_view)
        m_view->setSize(newGeometry.size());
}

void RouterScreenHolder::followImplicitSize()
{
    setImplicitSize(m_view ? m_view->implicitWidth() : 0, m_view ? m_view->implicitHeight() : 0);
}
