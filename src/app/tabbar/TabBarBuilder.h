#pragma once

#include <QHash>
#include <QString>

#include "app/screen/ScreenBuilderProtocol.h"
#include "app/tabbar/Tab.h"

class AppContext;
class ConnectionStatusManager;
class QQuickItem;
class ScreenLoader;

// Assembles the main window's tab bar: its own status manager, the four tab screens (built at
// once, the statistics screen over that manager), the view model and the view.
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
    // Exactly the four tab screens; one that cannot be made is null.
    QHash<Tab, QQuickItem *> setupChildCoordinators(ConnectionStatusManager &connectionStatusManager);

    AppContext &m_appContext;
    ScreenLoader &m_loader;
    ScreenBuilderProtocol<> &m_mapBuilder;
    ScreenBuilderProtocol<ConnectionStatusManager &> &m_statisticsBuilder;
    ScreenBuilderProtocol<> &m_profileBuilder;
    ScreenBuilderProtocol<> &m_settingsBuilder;
};
