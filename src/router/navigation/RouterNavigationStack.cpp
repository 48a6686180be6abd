/*
 * Layers pushed screens over the stack's own children: push adds a screen at full size above the
 * rest, takeFrom cuts the list at an index, and showTopOnly hides the root children while anything
 * is pushed and shows only the top screen. Entries are QPointers, so a destroyed screen is found
 * as a null entry.
 */
#include "router/navigation/RouterNavigationStack.h"

RouterNavigationStack::RouterNavigationStack(QQuickItem *parent)
    : QQuickItem(parent)
{
}

void RouterNavigationStack::push(QQuickItem *screen)
{
    if (!screen || contains(screen))
        return;
    m_pushed.append(screen);
    // A screen deleted elsewhere takes itself and every screen above it off the stack.
    connect(screen, &QObject::destroyed, this, [this, screen] { remove(screen); });
    screen->setParentItem(this);
    screen->setPosition({0, 0});
    screen->setSize(size());
    // The z is the new depth, so the first screen gets 1 and each later one sits above the earlier
    // ones and above root children left at z 0.
    screen->setZ(depth());
    showTopOnly();
    emit depthChanged();
}

void RouterNavigationStack::remove(QQuickItem *screen)
{
    for (qsizetype i = 0; i < m_pushed.size(); ++i) {
        // a destroyed screen leaves a null pointer behind
        if (m_pushed.at(i) == screen || m_pushed.at(i).isNull()) {
            takeFrom(i);
            return;
        }
    }
}

void RouterNavigationStack::pop()
{
    if (!m_pushed.isEmpty())
        takeFrom(m_pushed.size() - 1);
}

bool RouterNavigationStack::contains(const QQuickItem *screen) const
{
    return std::any_of(m_pushed.begin(), m_pushed.end(), [screen](const auto &pushed) { return pushed == screen; });
}

RouterNavigationStack *RouterNavigationStack::enclosing(const QQuickItem *item)
{
    for (QQuickItem *above = item ? item->parentItem() : nullptr; above; above = above->parentItem()) {
        if (auto *stack = qobject_cast<RouterNavigationStack *>(above))
            return stack;
    }
    return nullptr;
}

void RouterNavigationStack::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    for (const auto &screen : std::as_const(m_pushed)) {
        if (screen)
            screen->setSize(newGeometry.size());
    }
}

void RouterNavigationStack::takeFrom(qsizetype index)
{
    // Example: with four screens, takeFrom(1) keeps the first and takes three; they lose their
    // parent item but are not deleted, and removed is emitted top first, after depthChanged.
    const auto taken = m_pushed.mid(index);
    m_pushed.resize(index);
    for (const auto &screen : taken) {
        if (!screen)
            continue;
        screen->disconnect(this);
        screen->setParentItem(nullptr);
    }
    showTopOnly();
    emit depthChanged();
    for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
        if (*it)
            emit removed(*it);
    }
}

void RouterNavigationStack::showTopOnly()
{
    if (m_pushed.isEmpty()) {
        for (const auto &item : std::as_const(m_hiddenRoot)) {
            if (item)
                item->setVisible(true);
        }
        m_hiddenRoot.clear();
        return;
    }
    // Root children are captured only when the first screen is pushed, and they are shown again
    // once the stack is empty.
    if (m_hiddenRoot.isEmpty()) {
        for (QQuickItem *child : childItems()) {
            if (!contains(child) && child->isVisible()) {
                child->setVisible(false);
                m_hiddenRoot.append(child);
            }
        }
    }
    for (const auto &screen : std::as_const(m_pushed)) {
        if (screen)
            screen->setVisible(screen == m_pushed.constLast());
    }
}
