/*
 * Attaches a router's presenters under one owning chain object, wires each to the router's event
 * channel with queued connections, and sends each screen value to the one presenter its
 * presentation type selects. Setting a router destroys the previous chain, taking the old
 * presenters and subscriptions with it. Presenters reach the router through a QPointer, so events
 * arriving after it is destroyed yield empty alert content, no view or no link.
 */
#include "router/modifier/RouterHost.h"

#include "router/modifier/RouterAlertModifier.h"
#include "router/modifier/RouterCustomNavigationModifier.h"
#include "router/modifier/RouterDismissModifier.h"
#include "router/modifier/RouterNavigationModifier.h"
#include "router/modifier/RouterSheetModifier.h"
#include "router/modifier/RouterWebLinkModifier.h"

namespace {
// Names a presenter and returns it, so creating and naming fit in one expression.
template <typename Presenter>
Presenter *named(Presenter *presenter, const char *name)
{
    presenter->setObjectName(QLatin1String(name));
    return presenter;
}
} // namespace

RouterHost::RouterHost(QQuickItem *parent)
    : QQuickItem(parent)
{
}

RouterHost::~RouterHost() = default;

void RouterHost::setRouter(RouterModifierProtocol *router)
{
    if (router == m_router)
        return;
    m_router = router;
    // A router that already has a parent keeps it; otherwise the host becomes its parent and
    // deletes it with itself.
    if (router && !router->parent())
        router->setParent(this);
    attachPresenters();
    emit routerChanged();
}

QList<QObject *> RouterHost::presenters() const
{
    QList<QObject *> attached;
    // Listed in chain order, innermost first; null entries, left unset for empty screen or link
    // types, are skipped.
    for (QObject *presenter : std::initializer_list<QObject *>{m_navigationDestination, m_navigationLink, m_push,
                                                               m_sheet, m_fullScreenCover, m_alert, m_dismiss,
                                                               m_webLink}) {
        if (presenter)
            attached.append(presenter);
    }
    return attached;
}

RouterScreenModifier *RouterHost::navigationDestinationModifier() const
{
    return m_navigationDestination;
}

RouterScreenModifier *RouterHost::navigationLinkModifier() const
{
    return m_navigationLink;
}

void RouterHost::attachPresenters()
{
    // Destroying the old chain deletes every old presenter and its connections to the old channel
    // before the pointers are cleared.
    m_chain.reset();
    m_navigationDestination = m_navigationLink = nullptr;
    m_push = nullptr;
    m_sheet = m_fullScreenCover = nullptr;
    m_alert = nullptr;
    m_dismiss = nullptr;
    m_webLink = nullptr;
    if (!m_router)
        return;
    m_chain = std::make_unique<QObject>();
    RouterEventChannel *channel = m_router->eventChannel();
    // Presenters capture a QPointer instead of the raw router, so a router deleted while events
    // are queued is seen as null.
    const QPointer<RouterModifierProtocol> router = m_router;

    if (!channel->screenIsEmpty())
        attachScreenPresenters(channel);

    // The alert and dismissal presenters are attached for every router, including one whose alert
    // type is RouterEmptyAlert.
    m_alert = named(new RouterAlertModifier(
                        [router](const QVariant &alert) { return router ? router->alertFor(alert) : RouterAlertContent{}; },
                        m_chain.get()),
                    "alertModifier");
    // Queued connections let the channel emit from any thread while receive and clear run on the
    // presenter's thread.
    connect(channel, &RouterEventChannel::alertSent, m_alert, &RouterAlertModifier::receive, Qt::QueuedConnection);
    connect(channel, &RouterEventChannel::alertCleared, m_alert, &RouterAlertModifier::clear, Qt::QueuedConnection);

    m_dismiss = named(new RouterDismissModifier(this, m_chain.get()), "dismissModifier");
    connect(channel, &RouterEventChannel::dismissSent, m_dismiss, &RouterDismissModifier::receive,
            Qt::QueuedConnection);

    // Only routers whose link type is not RouterEmptyLink get a web-link handler; otherwise
    // linkSent has no receiver here.
    if (!channel->linkIsEmpty()) {
        m_webLink = named(new RouterWebLinkModifier(
                              [router](const QVariant &link) { return router ? router->linkFor(link) : QString(); },
                              m_chain.get()),
                          "webLinkModifier");
        connect(channel, &RouterEventChannel::linkSent, m_webLink, &RouterWebLinkModifier::receive,
                Qt::QueuedConnection);
    }
}

void RouterHost::attachScreenPresenters(RouterEventChannel *channel)
{
    const QPointer<RouterModifierProtocol> router = m_router;
    // A null router gives the asking presenter a null view.
    const auto screen = [router](const QVariant &value) { return router ? router->screenFor(value) : nullptr; };
    const auto onDismiss = [router](const QVariant &value) {
        if (router)
            router->screenDismissed(value);
    };
    QObject *chain = m_chain.get();
    m_navigationDestination =
        named(new RouterNavigationModifier(this, screen, onDismiss, chain), "navigationDestinationModifier");
    m_navigationLink = named(new RouterNavigationModifier(this, screen, onDismiss, chain), "navigationLinkModifier");
    m_push = named(new RouterCustomNavigationModifier(this, screen, chain), "iosNavigationControllerModifier");
    m_sheet = named(new RouterSheetModifier(false, screen, onDismiss, chain), "sheetModifier");
    m_fullScreenCover = named(new RouterSheetModifier(true, screen, onDismiss, chain), "fullScreenCoverModifier");
    // one subscription picks the presenter, so each screen value reaches at most one
    connect(channel, &RouterEventChannel::screenSent, chain, [this](const QVariant &value) { presentScreen(value); },
            Qt::QueuedConnection);
}

void RouterHost::presentScreen(const QVariant &screen)
{
    // A screen event delivered after the router was destroyed is dropped.
    if (!m_router)
        return;
    // Each type selects exactly one presenter; navigationDestination and navigationLink use two
    // separate RouterNavigationModifier instances.
    switch (m_router->presentationTypeFor(screen)) {
    case RouterScreenPresentationType::sheet:
        m_sheet->receive(screen);
        return;
    case RouterScreenPresentationType::fullScreenCover:
        m_fullScreenCover->receive(screen);
        return;
    case RouterScreenPresentationType::navigationDestination:
        m_navigationDestination->receive(screen);
        return;
    case RouterScreenPresentationType::navigationLink:
        m_navigationLink->receive(screen);
        return;
    case RouterScreenPresentationType::iosPushViewController:
        m_push->receive(screen);
        return;
    }
}
