#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "router/navigation/IOSNavigationController.h"

class QQuickItem;

// Where the profile screen gets a new contact-us hub to push onto its own stack.
class ContactUsHubSource : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the profile's builder")
public:
    // A new hub at each call, owned by the caller; null when none can be made.
    using Build = std::function<QQuickItem *()>;

    explicit ContactUsHubSource(Build build, QObject *parent = nullptr);

    // Pushes a new hub onto `navigation`, which owns it from then on.
    Q_INVOKABLE void pushOnto(IOSNavigationController *navigation);

private:
    Build m_build;
};
