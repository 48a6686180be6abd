#pragma once

class AppContext;
class QQmlEngine;
class QQuickItem;
class TabScreenBuilderProtocol;

// Builds the root scene of a main window; resolves nothing itself.
class RootBuilder
{
public:
    RootBuilder(AppContext &appContext, QQmlEngine &engine, TabScreenBuilderProtocol &mapBuilder,
                TabScreenBuilderProtocol &statisticsBuilder, TabScreenBuilderProtocol &profileBuilder,
                TabScreenBuilderProtocol &settingsBuilder);

    // A new scene with its own view model, router and tab-bar builder; the caller owns it.
    QQuickItem *build();

private:
    AppContext &m_appContext;
    QQmlEngine &m_engine;
    TabScreenBuilderProtocol &m_mapBuilder;
    TabScreenBuilderProtocol &m_statisticsBuilder;
    TabScreenBuilderProtocol &m_profileBuilder;
    TabScreenBuilderProtocol &m_settingsBuilder;
};
