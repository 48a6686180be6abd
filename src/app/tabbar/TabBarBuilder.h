#pragma once

#include <QString>

#include "app/screen/ScreenBuilderProtocol.h"
#include "app/tabbar/TabBarViewModel.h"
#include "app/window/Tab.h"

class AppContext;
class ConnectionStatusManager;
class QQuickItem;
class ScreenLoader;

// Assembles the main window's tab bar: its own status manager, the view model with the maker of the
// four tab screens (the statistics screen over that manager), and the view, which tells the view
// model when its window has shown it.
class TabBarBuilder
{
public:
    static constexpr QLatin1String kView{"tabbar/TabBarView.qml"};

    TabBarBuilder(AppContext &appContext, ScreenLoader &loader, ScreenBuilderProtocol<> &mapBuilder,
                  ScreenBuilderProtocol<ConnectionStatusManager &> &statisticsBuilder,
                  ScreenBuilderProtocol<> &profileBuilder, ScreenBuilderProtocol<> &settingsBuilder);

    // A new scene each call; null when it cannot be made. The caller owns it.
    QQuickItem *build();

private:
    // Makes each of the four tab screens through its builder; one that cannot be made is null.
    TabBarViewModel::ScreenMaker setupChildCoordinators(ConnectionStatusManager &connectionStatusManager);

    AppContext &m_appContext;
    ScreenLoader &m_loader;
    ScreenBuilderProtocol<> &m_mapBuilder;
    ScreenBuilderProtocol<ConnectionStatusManager &> &m_statisticsBuilder;
    ScreenBuilderProtocol<> &m_profileBuilder;
    ScreenBuilderProtocol<> &m_settingsBuilder;
};
