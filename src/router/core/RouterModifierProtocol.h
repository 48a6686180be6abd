#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "router/core/RouterAlertContent.h"
#include "router/core/RouterEventChannel.h"
#include "router/core/RouterScreenPresentationType.h"

class QQuickItem;

// The router contract as its host sees it: answers about the values of one event channel.
// Routers derive from RouterModifier<Screen, Alert, Link>, which answers these from typed
// operations. Everything but presentationTypeFor runs on the main thread.
class RouterModifierProtocol : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a screen's router is made by its builder")

public:
    using QObject::QObject;

    virtual RouterEventChannel *eventChannel() const = 0;
    // A new view for `screen`; the presenter that asked owns it.
    virtual QQuickItem *screenFor(const QVariant &screen) = 0;
    virtual RouterScreenPresentationType presentationTypeFor(const QVariant &screen) const = 0;
    virtual void screenDismissed(const QVariant &screen) = 0;
    virtual RouterAlertContent alertFor(const QVariant &alert) const = 0;
    virtual QString linkFor(const QVariant &link) const = 0;
};
