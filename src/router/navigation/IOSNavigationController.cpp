/*
 * Keeps a push stack of owned views; push, pop and popToRoot change the list, signal stackChanged,
 * then hide, unparent and schedule the removed views for deletion, while isPopping records whether
 * the last change went back.
 */
#include "router/navigation/IOSNavigationController.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQuickItem>

IOSNavigationController::IOSNavigationController(int maxStackSize, int cleanupThreshold, QObject *parent)
    : QObject(parent)
    , m_maxStackSize(qMax(0, maxStackSize))
    , m_cleanupThreshold(qMax(0, cleanupThreshold))
{
}

IOSNavigationController *IOSNavigationController::shared()
{
    static QPointer<IOSNavigationController> controller;
    if (!controller)
        controller = new IOSNavigationController(20, 15, QCoreApplication::instance());
    return controller;
}

void IOSNavigationController::push(QQuickItem *view)
{
    if (!view)
        return;
    setPopping(false);
    view->setParent(this);
    m_stack.append(view);
    QList<QQuickItem *> trimmed;
    // Example with the shared limits 20 and 15: at the 16th push the excess is 16 minus 20, below
    // 1, so nothing goes; trimming starts at the 21st push, which drops the oldest view.
    if (m_stack.size() > m_cleanupThreshold) {
        const qsizetype excess = m_stack.size() - m_maxStackSize;
        if (excess >= 1) {
            trimmed = m_stack.first(excess);
            m_stack.remove(0, excess);
        }
    }
    emit stackChanged();
    discard(trimmed);
}

void IOSNavigationController::pop()
{
    setPopping(true);
    if (m_stack.isEmpty())
        return;
    QQuickItem *top = m_stack.takeLast();
    emit stackChanged();
    discard({top});
}

void IOSNavigationController::popToRoot()
{
    setPopping(true);
    const auto all = std::exchange(m_stack, {});
    emit stackChanged();
    discard(all);
}

void IOSNavigationController::setPopping(bool popping)
{
    m_isPopping = popping;
    emit isPoppingChanged();
}

void IOSNavigationController::discard(const QList<QQuickItem *> &views)
{
    for (QQuickItem *view : views) {
        view->setVisible(false);
        view->setParentItem(nullptr);
        view->deleteLater();  // a view may be popping itself from its own handler
    }
}
