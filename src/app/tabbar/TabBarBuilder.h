#pragma once

class AppContext;
class QQuickItem;
class ScreenLoader;
class TabScreenBuilderProtocol;

// Assembles the main window's tab bar: the four tab screens, built at once, under the shared
// tab-bar manager.
class TabBarBuilder
{
public:
    TabBarBuilder(AppContext &appContext, ScreenLoader &loader, TabScreenBuilderProtocol &mapBuilder,
                  TabScreenBuilderProtocol &statisticsBuilder, TabScreenBuilderProtocol &profileBuilder,
                  TabScreenBuilderProtocol &settingsBuilder);

    // A new scene each call; null when it cannot be made. The caller owns it.
    QQuickItem *build();

private:
    AppContext &m_appContext;
    ScreenLoader &m_loader;
    TabScreenBuilderProtocol &m_mapBuilder;
    TabScreenBuilderProtocol &m_statisticsBuilder;
    TabScreenBuilderProtocol &m_profileBuilder;
    TabScreenBuilderProtocol &m_settingsBuilder;
};
