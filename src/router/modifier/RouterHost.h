#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "router/core/RouterModifierProtocol.h"
#include "router/modifier/RouterAlertModifier.h"
#include "router/modifier/RouterSheetModifier.h"

class RouterCustomNavigationModifier;
class RouterDismissModifier;
class RouterNavigationModifier;
class RouterWebLinkModifier;

// Wraps a screen and attaches its router's presenters, innermost first: navigation
// destination, navigation link, push, sheet, full-screen cover, alert, dismissal, web link.
// The five screen presenters are left out for RouterEmptyScreen, the web-link handler for
// RouterEmptyLink. Each event reaches its presenter queued on the main loop, in order.
// RouterView.qml draws the sheets and the alert.
class RouterHost : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RouterModifierProtocol *router READ router WRITE setRouter NOTIFY routerChanged)
    Q_PROPERTY(QList<QObject *> presenters READ presenters NOTIFY routerChanged)
    Q_PROPERTY(RouterSheetModifier *sheetModifier READ sheetModifier NOTIFY routerChanged)
    Q_PROPERTY(RouterSheetModifier *fullScreenCoverModifier READ fullScreenCoverModifier NOTIFY routerChanged)
    Q_PROPERTY(RouterAlertModifier *alertModifier READ alertModifier NOTIFY routerChanged)

public:
    explicit RouterHost(QQuickItem *parent = nullptr);
    ~RouterHost() override;

    RouterModifierProtocol *router() const { return m_router; }
    // A router without a QObject parent becomes the host's.
    void setRouter(RouterModifierProtocol *router);

    // The attached presenters, innermost first, each named after its place in the chain.
    QList<QObject *> presenters() const;
    RouterSheetModifier *sheetModifier() const { return m_sheet; }
    RouterSheetModifier *fullScreenCoverModifier() const { return m_fullScreenCover; }
    RouterAlertModifier *alertModifier() const { return m_alert; }
    RouterScreenModifier *navigationDestinationModifier() const;
    RouterScreenModifier *navigationLinkModifier() const;

signals:
    void routerChanged();

private:
    void attachPresenters();
    void attachScreenPresenters(RouterEventChannel *channel);
    void presentScreen(const QVariant &screen);

    QPointer<RouterModifierProtocol> m_router;
    std::unique_ptr<QObject> m_chain;  // owns the presenters and their subscriptions
    RouterNavigationModifier *m_navigationDestination = nullptr;
    RouterNavigationModifier *m_navigationLink = nullptr;
    RouterCustomNavigationModifier *m_push = nullptr;
    RouterSheetModifier *m_sheet = nullptr;
    RouterSheetModifier *m_fullScreenCover = nullptr;
    RouterAlertModifier *m_alert = nullptr;
    RouterDismissModifier *m_dismiss = nullptr;
    RouterWebLinkModifier *m_webLink = nullptr;
};
