/*
 * Builds the settings screen. It resolves from the app context the services the settings view
 * model needs and adds the appearance and login-item managers this builder was given. It also
 * passes fixed callables for the auto-connect warning and the error toast. The view model and a
 * settings router are then handed to the screen loader, which returns the screen's item.
 */
#include "app/scenes/settings/SettingsBuilder.h"

#include "app/alerts/CustomAlertManager.h"
#include "app/alerts/SystemAlertPresenter.h"
#include "app/scenes/settings/SettingsViewModel.h"
#include "app/screen/ScreenLoader.h"
#include "app/utilities/ServersListUseCases.h"
#include "core/auth/AuthServiceProtocol.h"
#include "core/container/AppContext.h"
#include "core/links/LinksServiceProtocol.h"
#include "core/servers/ServerSortingService.h"
#include "core/servers/ServersServiceProtocol.h"
#include "core/settings/UserDefaultsStorageProtocol.h"
#include "core/vpn/VPNStatusServiceProtocol.h"
#include "platform/systemvpn/SystemVPNManagerProtocol.h"

SettingsBuilder::SettingsBuilder(AppContext &appContext, ScreenLoader &loader,
                                 AppearanceSettingsManagerProtocol &appearance, AutoLaunchControlManager &autoLaunch)
    : m_appContext(appContext)
    , m_loader(loader)
    , m_appearance(appearance)
    , m_autoLaunch(autoLaunch)
{
}

QQuickItem *SettingsBuilder::build()
{
    // The view model and the router are each given this same events value.
    const SettingsRouterEvents events;
    auto userdefaults = m_appContext.resolve<UserDefaultsStorageProtocol>();
    auto appUpdateService = m_appContext.resolve<AppUpdateServiceProtocol>();
    auto serversService = m_appContext.resolve<ServersServiceProtocol>();
    auto serverSortingHelper = m_appContext.resolve<ServerSortingServiceProtocol>();
    auto autoConnectService = m_appContext.resolve<AutoConnectServiceProtocol>();
    auto vpnStatusService = m_appContext.resolve<VPNStatusServiceProtocol>();
    // Resolved from the current app context, not from the one this builder holds.
    auto sparkleUpdateService = AppContext::current()->resolve<SparkleUpdateServiceProtocol>();
    auto linksService = m_appContext.resolve<LinksServiceProtocol>();
    auto authService = m_appContext.resolve<AuthServiceProtocol>();
    // Read once per build, so the view model gets a fixed flag rather than following later
    // changes.
    const bool appliesKillSwitch = m_appContext.resolve<SystemVPNManagerProtocol>()->appliesKillSwitch();

    // The appearance and login-item managers go in as this builder's references, so they must
    // outlive the view model. Errors are shown through the shared alert manager's error toast.
    auto viewModel = std::make_unique<SettingsViewModel>(
        events, SettingsViewModel::Services{
                    .appearanceSettingsManager = m_appearance,
                    .userdefaults = std::move(userdefaults),
                    .autoStartupManager = m_autoLaunch,
                    .appUpdateService = std::move(appUpdateService),
                    .serversService = std::move(serversService),
                    .serverSortingHelper = std::move(serverSortingHelper),
                    .autoConnectService = std::move(autoConnectService),
                    .vpnStatusService = std::move(vpnStatusService),
                    .sparkleUpdateService = std::move(sparkleUpdateService),
                    .authService = std::move(authService),
                    .linksService = std::move(linksService),
                    .appliesKillSwitch = appliesKillSwitch,
                    .configurationChangeWarning = &SystemAlertPresenter::showAutoConnectConfigurationChangeWarning,
                    .showError = [](const QString &message) { CustomAlertManager::error(message); },
                    .serversList = ServerList::ServersListUseCases::assemble(m_appContext),
                });
    // The loader takes ownership of both the view model and the router.
    return m_loader.load(kView, std::move(viewModel),
                         std::make_unique<SettingsRouter>(events));
}
