#pragma once

#include <memory>
#include <type_traits>

#include "router/core/RouterEmptyTypes.h"
#include "router/core/RouterEventChannel.h"
#include "router/core/RouterValueProtocols.h"

// The typed channel from a view model to its router. Copies share one channel: an event
// sent through any copy reaches every presenter listening on any copy. Sending returns at
// once; an event sent while no host listens is lost.
template <RouterScreenProtocol Screen, RouterAlertScreenProtocol Alert, RouterLinkScreenProtocol Link>
class RouterEvents
{
public:
    using ScreenType = Screen;
    using AlertType = Alert;
    using LinkType = Link;

    RouterEvents()
        : m_channel(new RouterEventChannel(screenIsEmpty(), linkIsEmpty()), &RouterEventChannel::release)
    {
    }

    void routeTo(const Screen &screen) const { emit m_channel->screenSent(QVariant::fromValue(screen)); }
    void presentAlert(const Alert &alert) const { emit m_channel->alertSent(QVariant::fromValue(alert)); }
    void clearAlert() const { emit m_channel->alertCleared(); }
    void dismiss() const { emit m_channel->dismissSent(); }
    void navigateToLink(const Link &link) const { emit m_channel->linkSent(QVariant::fromValue(link)); }

    static constexpr bool screenIsEmpty() { return std::is_same_v<Screen, RouterEmptyScreen>; }
    static constexpr bool linkIsEmpty() { return std::is_same_v<Link, RouterEmptyLink>; }

    RouterEventChannel *channel() const { return m_channel.get(); }

private:
    std::shared_ptr<RouterEventChannel> m_channel;
};
