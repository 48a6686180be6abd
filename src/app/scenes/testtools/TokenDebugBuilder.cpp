#include "app/scenes/testtools/TokenDebugBuilder.h"

#include "app/scenes/testtools/TestToolSheetRouter.h"
#include "app/scenes/testtools/TestToolsLog.h"
#include "app/scenes/testtools/TokenDebugViewModel.h"
#include "app/screen/ScreenLoader.h"
#include "core/account/StateServiceProtocol.h"
#include "core/api/clients/profile/ProfileAPIService.h"
#include "core/auth/AuthServiceProtocol.h"
#include "core/container/AppContext.h"
#include "core/tokens/KeyChainStorageProtocol.h"
#include "core/tokens/TokenFileStorageProtocol.h"

TokenDebugBuilder::TokenDebugBuilder(ScreenLoader &loader, Clock &clock)
    : m_loader(loader)
    , m_clock(clock)
{
}

QQuickItem *TokenDebugBuilder::build(std::function<void()> dismissHandler) const
{
    AppContext *current = AppContext::current();
    if (!current) {
        qCWarning(lcTestTools) << "no container to open the token tool on";
        return nullptr;
    }
    AppContext &context = *current;
    TokenDebugServices services;
    services.keychainStorage = context.resolve<KeyChainStorageProtocol>();
    services.tokenFileStorage = context.resolve<TokenFileStorageProtocol>();
    services.stateService = context.resolve<StateServiceProtocol>();
    services.authService = context.resolve<AuthServiceProtocol>();
    services.statisticsService = context.resolve<StatisticsAPIServiceProtocol>();
    auto viewModel = std::make_unique<TokenDebugViewModel>(std::move(services), m_clock);
    auto router = std::make_unique<TestToolSheetRouter>(std::move(dismissHandler));
    return m_loader.load(QStringLiteral("scenes/testtools/TokenDebugView.qml"), std::move(viewModel),
                         std::move(router));
}
