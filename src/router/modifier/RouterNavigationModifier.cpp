/*
 * Turns a navigation presenter's presented state into pushes and removals on the enclosing
 * RouterNavigationStack, and turns the stack's removal of its view back into a dismissal.
 */
#include "router/modifier/RouterNavigationModifier.h"

#include "router/log/RouterLog.h"
#include "router/navigation/RouterNavigationStack.h"

RouterNavigationModifier::RouterNavigationModifier(QQuickItem *host, ScreenBuilder screen, DismissHandler onDismiss,
                                                   QObject *parent)
    : RouterScreenModifier(std::move(screen), std::move(onDismiss), parent)
    , m_host(host)
{
    connect(this, &RouterScreenModifier::screenTypeChanged, this, &RouterNavigationModifier::follow);
}

void RouterNavigationModifier::follow()
{
    // When not presented, the view is removed from the stack it was last pushed onto, if any.
    if (!isPresented()) {
        if (m_stack)
            m_stack->remove(screenContent());
        return;
    }
    if (m_stack && m_stack->contains(screenContent()))
        return;  // the view was rebuilt in place
    m_stack = RouterNavigationStack::enclosing(m_host);
    if (!m_stack) {
        qCWarning(lcRouter) << "no navigation stack around" << m_host << "to show a screen in";
        return;
    }
    // UniqueConnection keeps repeated presentations on the same stack from connecting leaveIfShown
    // more than once.
    connect(m_stack, &RouterNavigationStack::removed, this, &RouterNavigationModifier::leaveIfShown,
            Qt::UniqueConnection);
    m_stack->push(screenContent());
}

void RouterNavigationModifier::leaveIfShown(QQuickItem *screen)
{
    // Views removed for other presenters are ignored; only this presenter's own view closes it.
    if (screen == screenContent())
        setPresented(false);
}
