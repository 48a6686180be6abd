#pragma once

#include <QQuickItem>
#include <type_traits>

#include "router/core/RouterDefaultAlert.h"
#include "router/core/RouterEvents.h"
#include "router/core/RouterModifierProtocol.h"

// A screen's router: answers which view a screen value shows, how it is presented, what an
// alert says and where a link goes. Every answer has a default; a router overrides the ones
// it needs and never presents anything itself.
template <RouterScreenProtocol Screen, RouterAlertScreenProtocol Alert, RouterLinkScreenProtocol Link>
class RouterModifier : public RouterModifierProtocol
{
public:
    using Events = RouterEvents<Screen, Alert, Link>;

    explicit RouterModifier(Events routerEvents, QObject *parent = nullptr)
        : RouterModifierProtocol(parent)
        , m_routerEvents(std::move(routerEvents))
    {
    }

    const Events &routerEvents() const { return m_routerEvents; }

    virtual QQuickItem *getScreen(const Screen &) { return new QQuickItem; }
    virtual RouterScreenPresentationType getScreenPresentationType(const Screen &) const
    {
        return RouterScreenPresentationType::sheet;
    }
    virtual void onScreenDismiss(const Screen &) {}

    // The defaults show a RouterDefaultAlert's texts verbatim; any other alert type gets
    // no title, no message and no button.
    virtual std::optional<QString> getAlertTitle(const Alert &alert) const
    {
        if constexpr (isDefaultAlert)
            return alert.title;
        return std::nullopt;
    }
    virtual std::optional<QString> getAlertMessage(const Alert &alert) const
    {
        if constexpr (isDefaultAlert)
            return alert.message;
        return std::nullopt;
    }
    virtual QList<RouterAlertAction> getAlertActions(const Alert &alert) const
    {
        if constexpr (isDefaultAlert)
            return {RouterAlertAction{alert.cancelText, RouterAlertRole::cancel, {}}};
        return {};
    }
    virtual QString getLink(const Link &) const { return {}; }

    RouterEventChannel *eventChannel() const final { return m_routerEvents.channel(); }
    QQuickItem *screenFor(const QVariant &screen) final { return getScreen(screen.value<Screen>()); }
    RouterScreenPresentationType presentationTypeFor(const QVariant &screen) const final
    {
        return getScreenPresentationType(screen.value<Screen>());
    }
    void screenDismissed(const QVariant &screen) final { onScreenDismiss(screen.value<Screen>()); }
    RouterAlertContent alertFor(const QVariant &alert) const final
    {
        const auto value = alert.value<Alert>();
        return {getAlertTitle(value), getAlertMessage(value), getAlertActions(value)};
    }
    QString linkFor(const QVariant &link) const final { return getLink(link.value<Link>()); }

private:
    static constexpr bool isDefaultAlert = std::is_same_v<Alert, RouterDefaultAlert>;
    Events m_routerEvents;
};
