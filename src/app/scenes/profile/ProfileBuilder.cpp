/*
 * Assembles the profile tab and loads its QML view. It resolves the view model's services from the
 * application container and builds the view model and router from the same events value. It loads
 * the view with a private navigation stack and a contact-us hub source as extra properties. The
 * view model and router are moved into the loader. The stack and hub source stay in unique_ptrs
 * until a view exists, then become the view's children.
 */
#include "app/scenes/profile/ProfileBuilder.h"

#include <QQuickItem>
#include <memory>

#include "app/alerts/CustomAlertManager.h"
#include "app/scenes/profile/ContactUsHubSource.h"
#include "app/scenes/profile/ProfileRouter.h"
#include "app/scenes/profile/ProfileViewModel.h"
#include "app/screen/ScreenLoader.h"
#include "app/window/TabBarManager.h"
#include "core/account/StateServiceProtocol.h"
#include "core/api/clients/profile/ProfileRepository.h"
#include "core/auth/AuthServiceProtocol.h"
#include "core/container/AppContext.h"
#include "core/links/LinksServiceProtocol.h"
#include "core/settings/UserDefaultsStorageProtocol.h"
#include "router/navigation/IOSNavigationController.h"

ProfileBuilder::ProfileBuilder(AppContext &appContext, ScreenLoader &loader, Clock &clock,
                               ScreenBuilderProtocol<> &contactUsBuilder)
    : m_appContext(appContext)
    , m_loader(loader)
    , m_clock(clock)
    , m_contactUsBuilder(contactUsBuilder)
{
}

QQuickItem *ProfileBuilder::build()
{
    // The view model and the router are both constructed from this one events value.
    const ProfileRouterEvents events;
    ProfileViewModel::Services services;
    services.tabManager = m_appContext.resolve<TabBarManager>();
    services.userDefaults = m_appContext.resolve<UserDefaultsStorageProtocol>();
    services.authService = m_appContext.resolve<AuthServiceProtocol>();
    services.stateService = m_appContext.resolve<StateServiceProtocol>();
    services.linksService = m_appContext.resolve<LinksServiceProtocol>();
    services.statisticsRepository = m_appContext.resolve<StatisticsRepositoryProtocol>();
    // Kept before services is moved into the view model, because the router needs the links
    // service too.
    const auto linksService = services.linksService;
    auto viewModel = std::make_unique<ProfileViewModel>(events, std::move(services), m_clock, CustomAlertManager::shared());

    // Captures the contact-us builder by reference, which holds only because that builder outlives
    // this one, as the constructor's contract states. The router and the hub source each get this
    // same lambda.
    const auto buildHub = [&hub = m_contactUsBuilder] { return hub.build(); };
    auto router = std::make_unique<ProfileRouter>(events, buildHub, linksService);
    // the tab's own stack, so what the profile pushes never shows on another tab
    auto navigation = std::make_unique<IOSNavigationController>(maxStackSize, cleanupThreshold);
    auto hubs = std::make_unique<ContactUsHubSource>(buildHub);
    QQuickItem *view = m_loader.load(kView, std::move(viewModel), std::move(router),
                                     ViewProperties()
                                         .with(QStringLiteral("navigation"), navigation.get())
                                         .with(QStringLiteral("contactUsHub"), hubs.get()));
    // When loading fails, the unique_ptrs still own the stack and hub source and delete them on
    // return, and null goes back to the caller.
    if (view) {
        // release followed by setParent hands deletion to the view, so both objects are destroyed
        // together with it.
        navigation.release()->setParent(view);
        hubs.release()->setParent(view);
    }
    return view;
}
