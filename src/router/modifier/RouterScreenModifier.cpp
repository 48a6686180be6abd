/*
 * Builds a view for each received screen value and shows it in the one holder; closing reports the
 * shown value, empties the holder and signals the change.
 */
#include "router/modifier/RouterScreenModifier.h"

RouterScreenModifier::RouterScreenModifier(ScreenBuilder screen, DismissHandler onDismiss, QObject *parent)
    : QObject(parent)
    , m_screen(std::move(screen))
    , m_onDismiss(std::move(onDismiss))
    , m_holder(new RouterScreenHolder(this))
{
}

void RouterScreenModifier::receive(const QVariant &screen)
{
    m_screenType = screen;
    m_holder->setView(m_screen(screen));
    emit screenTypeChanged();
}

void RouterScreenModifier::setPresented(bool presented)
{
    if (presented || !m_screenType)
        return;
    // The value is cleared before onDismiss runs, so a handler that reads isPresented already sees
    // false.
    const QVariant shown = *std::exchange(m_screenType, std::nullopt);
    if (m_onDismiss)
        m_onDismiss(shown);
    m_holder->setView(nullptr);
    emit screenTypeChanged();
}

RouterScreenModifier *RouterScreenModifier::presenting(QQuickItem *item)
{
    for (; item; item = item->parentItem()) {
        auto *modifier = qobject_cast<RouterScreenModifier *>(item->parent());
        if (modifier && modifier->m_holder == item)
            return modifier;
    }
    return nullptr;
}
