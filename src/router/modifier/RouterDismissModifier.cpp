/*
 * Answers a dismiss event by setting presented to false on whichever screen presenter
 * RouterScreenModifier reports as showing the host.
 */
#include "router/modifier/RouterDismissModifier.h"

#include "router/modifier/RouterScreenModifier.h"

RouterDismissModifier::RouterDismissModifier(QQuickItem *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

void RouterDismissModifier::receive()
{
    if (auto *presenter = RouterScreenModifier::presenting(m_host))
        presenter->setPresented(false);
}
