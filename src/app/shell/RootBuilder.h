#pragma once

#include <QString>

#include "app/tabbar/TabBarBuilder.h"

class QQuickItem;
class ScreenLoader;

// Builds the root scene of a main window. The shape every screen's builder has: it resolves
// the services it needs from the container it was given (the root needs none), makes the view
// model and the router, and hands both to the view through the loader.
class RootBuilder
{
public:
    static constexpr QLatin1String kView{"shell/RootView.qml"};

    // Each scene's router gets its own copy of `tabBarBuilder`.
    RootBuilder(ScreenLoader &loader, TabBarBuilder tabBarBuilder);

    // A new scene with its own view model, router and tab-bar builder; null when the view cannot
    // be made. The caller owns it.
    QQuickItem *build();

private:
    ScreenLoader &m_loader;
    TabBarBuilder m_tabBarBuilder;
};
