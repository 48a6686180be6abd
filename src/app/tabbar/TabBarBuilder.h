#pragma once

class AppContext;
class QQmlEngine;
class QQuickItem;
class TabScreenBuilderProtocol;

// Assembles the main window's tab bar: the four tab screens, built at once, under the shared
// tab-bar manager.
class TabBarBuilder
{
public:
    TabBarBuilder(AppContext &appContext, QQmlEngine &engine, TabScreenBuilderProtocol &mapBuilder,
                  TabScreenBuilderProtocol &statisticsBuilder, TabScreenBuilderProtocol &profileBuilder,
                  TabScreenBuilderProtocol &settingsBuilder);

    // A new scene each call; the caller owns it.
    QQuickItem *build();

private:
    AppContext &m_appContext;
    QQmlEngine &m_engine;
    TabScreenBuilderProtocol &m_mapBuilder;
    TabScreenBuilderProtocol &m_statisticsBuilder;
    TabScreenBuilderProtocol &m_profileBuilder;
    TabScreenBuilderProtocol &m_settingsBuilder;
};
