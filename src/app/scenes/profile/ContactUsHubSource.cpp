/*
 * Asks the stored builder for a new contact-us hub at each call and pushes it onto the given
 * stack. A null stack or a null hub stops before the push.
 */
#include "app/scenes/profile/ContactUsHubSource.h"

#include "app/scenes/profile/ProfileLog.h"
#include "router/navigation/IOSNavigationController.h"

ContactUsHubSource::ContactUsHubSource(Build build, QObject *parent)
    : QObject(parent)
    , m_build(std::move(build))
{
}

void ContactUsHubSource::pushOnto(IOSNavigationController *navigation)
{
    if (!navigation)
        return;
    QQuickItem *hub = m_build();
    if (!hub) {
        qCWarning(lcProfile) << "no contact-us hub to push";
        return;
    }
    navigation->push(hub);
}
