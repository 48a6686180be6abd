/*
 * Makes the token tool's sheet. Each build resolves the five services from the container into the
 * weak handles of TokenDebugServices and gives them, with the clock, to a new view model. The view
 * is then loaded with a router that forwards closing to the given handler.
 */
#include "app/scenes/testtools/TokenDebugBuilder.h"

#include "app/scenes/testtools/TestToolSheetRouter.h"
#include "app/scenes/testtools/TokenDebugViewModel.h"
#include "app/screen/ScreenLoader.h"
#include "core/account/StateServiceProtocol.h"
#include "core/api/clients/profile/ProfileAPIService.h"
#include "core/auth/AuthServiceProtocol.h"
#include "core/container/AppContext.h"
#include "core/tokens/KeyChainStorageProtocol.h"
#include "core/tokens/TokenFileStorageProtocol.h"

TokenDebugBuilder::TokenDebugBuilder(AppContext &appContext, ScreenLoader &loader, Clock &clock)
    : m_appContext(appContext)
    , m_loader(loader)
    , m_clock(clock)
{
}

QQuickItem *TokenDebugBuilder::build(std::function<void()> dismissHandler)
{
    TokenDebugServices services;
    // Each resolved shared pointer becomes a weak one here, so the sheet holds no ownership; a
    // service the container later drops is skipped by the actions.
    services.keychainStorage = m_appContext.resolve<KeyChainStorageProtocol>();
    services.tokenFileStorage = m_appContext.resolve<TokenFileStorageProtocol>();
    services.stateService = m_appContext.resolve<StateServiceProtocol>();
    services.authService = m_appContext.resolve<AuthServiceProtocol>();
    services.statisticsService = m_appContext.resolve<StatisticsAPIServiceProtocol>();
    auto viewModel = std::make_unique<TokenDebugViewModel>(std::move(services), m_clock);
    auto router = std::make_unique<TestToolSheetRouter>(std::move(dismissHandler));
    return m_loader.load(QStringLiteral("scenes/testtools/TokenDebugView.qml"), std::move(viewModel),
                         std::move(router));
}
