#pragma once

#include "app/tabbar/TabBarBuilder.h"

class QQmlEngine;
class QQuickItem;

// Builds the root scene of a main window; resolves nothing itself.
class RootBuilder
{
public:
    // Each scene's router gets its own copy of `tabBarBuilder`.
    RootBuilder(QQmlEngine &engine, TabBarBuilder tabBarBuilder);

    // A new scene with its own view model, router and tab-bar builder; the caller owns it.
    QQuickItem *build();

private:
    QQmlEngine &m_engine;
    TabBarBuilder m_tabBarBuilder;
};
