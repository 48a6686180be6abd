/*
 * Assembles the statistics screen. build resolves the services it needs from the app container and
 * makes a StatisticsViewModel over them, the given status manager, the injected clock and the
 * system locale. It then has ScreenLoader load kView with that view model and a new router.
 */
#include "app/scenes/statistics/StatisticsBuilder.h"

#include <QLocale>

#include "app/scenes/statistics/StatisticsRouter.h"
#include "app/scenes/statistics/StatisticsViewModel.h"
#include "app/screen/ScreenLoader.h"
#include "core/api/clients/profile/ProfileRepository.h"
#include "core/auth/AuthServiceProtocol.h"
#include "foundation/clock/Clock.h"
#include "core/container/AppContext.h"
#include "core/links/LinksServiceProtocol.h"
#include "core/vpn/VPNStateServiceProtocol.h"
#include "core/vpn/VPNStatusServiceProtocol.h"

StatisticsBuilder::StatisticsBuilder(AppContext &appContext, ScreenLoader &loader, Clock &clock)
    : m_appContext(appContext)
    , m_loader(loader)
    , m_clock(clock)
{
}

QQuickItem *StatisticsBuilder::build(ConnectionStatusManager &connectionStatusManager)
{
    const StatisticsRouterEvents events;
    // the container keeps these services for the life of the process
    const auto vpnStatusService = m_appContext.resolve<VPNStatusServiceProtocol>();
    const auto vpnStateManager = m_appContext.resolve<VPNStateServiceProtocol>();
    const auto authService = m_appContext.resolve<AuthServiceProtocol>();
    const auto statisticsRepository = m_appContext.resolve<StatisticsRepositoryProtocol>();
    const auto linksService = m_appContext.resolve<LinksServiceProtocol>();
    // The view model takes the services by reference, which holds only because the container keeps
    // them alive.
    auto viewModel = std::make_unique<StatisticsViewModel>(connectionStatusManager, *vpnStatusService,
                                                           *vpnStateManager, *authService, *statisticsRepository,
                                                           *linksService, m_clock, QLocale::system());
    // Ownership of the view model and router passes to the loader; the caller owns only the
    // returned item, or gets null.
    return m_loader.load(kView, std::move(viewModel),
                         std::make_unique<StatisticsRouter>(events));
}
