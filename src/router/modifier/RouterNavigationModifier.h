#pragma once

#include <QPointer>

#include "router/modifier/RouterScreenModifier.h"

class RouterNavigationStack;

// Presents its screens by navigation: pushed onto the nearest RouterNavigationStack around
// the host, rebuilt in place when another screen comes, reported when navigated back from.
// Serves both the navigation destination and the navigation link.
class RouterNavigationModifier final : public RouterScreenModifier
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by RouterHost")

public:
    RouterNavigationModifier(QQuickItem *host, ScreenBuilder screen, DismissHandler onDismiss, QObject *parent);

private:
    void follow();
    void leaveIfShown(QQuickItem *screen);
    QQuickItem *m_host;
    QPointer<RouterNavigationStack> m_stack;
};
