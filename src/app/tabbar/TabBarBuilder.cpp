/*
 * Assembles one tab bar per build call. It resolves the VPN, IP-monitoring and auth services into
 * a fresh ConnectionStatusManager and wraps the four screen builders in a maker. It then hands
 * manager, maker and the resolved services to a TabBarViewModel, and loads the view with that
 * model and a TabBarRouter that share one events object. The view model learns when the view's
 * first frame is on screen.
 */
#include "app/tabbar/TabBarBuilder.h"

#include <QQuickItem>
#include <memory>

#include "app/connection/ConnectionStatusManager.h"
#include "app/screen/FirstFrameWatch.h"
#include "app/screen/ScreenLoader.h"
#include "app/tabbar/TabBarRouter.h"
#include "app/tabbar/TabBarViewModel.h"
#include "app/window/TabBarManager.h"
#include "core/account/IPMonitoringServiceProtocol.h"
#include "core/account/StateServiceProtocol.h"
#include "core/auth/AuthServiceProtocol.h"
#include "core/container/AppContext.h"
#include "core/settings/UserDefaultsStorageProtocol.h"
#include "core/vpn/VPNStateServiceProtocol.h"

TabBarBuilder::TabBarBuilder(AppContext &appContext, ScreenLoader &loader, ScreenBuilderProtocol<> &mapBuilder,
                             ScreenBuilderProtocol<ConnectionStatusManager &> &statisticsBuilder,
                             ScreenBuilderProtocol<> &profileBuilder, ScreenBuilderProtocol<> &settingsBuilder)
    : m_appContext(appContext)
    , m_loader(loader)
    , m_mapBuilder(mapBuilder)
    , m_statisticsBuilder(statisticsBuilder)
    , m_profileBuilder(profileBuilder)
    , m_settingsBuilder(settingsBuilder)
{
}

QQuickItem *TabBarBuilder::build()
{
    // One events object is copied into both the view model and the router, which is how the two
    // are linked.
    const TabBarRouterEvents events;
    // the container keeps these services for the life of the process
    const auto vpnStateService = m_appContext.resolve<VPNStateServiceProtocol>();
    const auto ipMonitoringService = m_appContext.resolve<IPMonitoringServiceProtocol>();
    const auto authService = m_appContext.resolve<AuthServiceProtocol>();
    // The manager is on the heap, so the reference captured by the screen maker stays valid after
    // the unique_ptr is moved into the view model.
    auto connectionStatusManager =
        std::make_unique<ConnectionStatusManager>(*vpnStateService, *ipMonitoringService, *authService);
    TabBarViewModel::ScreenMaker childCoordinators = setupChildCoordinators(*connectionStatusManager);

    TabBarViewModel::Services services;
    services.tabManager = m_appContext.resolve<TabBarManager>();
    services.stateService = m_appContext.resolve<StateServiceProtocol>();
    services.appUpdateService = m_appContext.resolve<AppUpdateServiceProtocol>();
    services.userDefaults = m_appContext.resolve<UserDefaultsStorageProtocol>();
    services.sparkleUpdateService = m_appContext.resolve<SparkleUpdateServiceProtocol>();
    // from here the view model owns the manager and the screens
    auto viewModel = std::make_unique<TabBarViewModel>(events, std::move(connectionStatusManager),
                                                       std::move(childCoordinators), std::move(services));
    // The reference is taken before the unique_ptr is moved into the loader, since the pointer is
    // empty afterwards.
    TabBarViewModel &model = *viewModel;
    QQuickItem *view = m_loader.load(kView, std::move(viewModel), std::make_unique<TabBarRouter>(events));
    // With no view there is no first frame to watch, and the null result goes straight to the
    // caller.
    if (view)
        new FirstFrameWatch(*view, [&model] { model.handleFirstFrameShown(); });
    return view;
}

TabBarViewModel::ScreenMaker TabBarBuilder::setupChildCoordinators(ConnectionStatusManager &connectionStatusManager)
{
    // the screen builders outlive every tab bar; the manager lives as long as the view model
    return [&map = m_mapBuilder, &statistics = m_statisticsBuilder, &profile = m_profileBuilder,
            &settings = m_settingsBuilder, &connectionStatusManager](Tab tab) -> QQuickItem * {
        // Each tab goes to its own builder; only the statistics screen receives the manager, so
        // its status follows this tab bar.
        switch (tab) {
        case Tab::map:
            return map.build();
        case Tab::statistics:
            return statistics.build(connectionStatusManager);
        case Tab::profile:
            return profile.build();
        case Tab::settings:
            return settings.build();
        }
        // A value outside the four cases gives null, which the view model turns into a
        // missing-screen entry.
        return nullptr;
    };
}
