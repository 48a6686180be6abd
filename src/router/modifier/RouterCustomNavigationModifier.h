#pragma once

#include <QObject>
#include <QVariant>
#include <functional>

class QQuickItem;

// The push presenter: builds the view of each screen it receives and pushes it onto the
// in-app push stack found in the host's environment. Pushed screens go back through the
// controller themselves.
class RouterCustomNavigationModifier final : public QObject
{
    Q_OBJECT

public:
    using ScreenBuilder = std::function<QQuickItem *(const QVariant &)>;

    RouterCustomNavigationModifier(QQuickItem *host, ScreenBuilder screen, QObject *parent);
    void receive(const QVariant &screen);

private:
    QQuickItem *m_host;
    ScreenBuilder m_screen;
};
