#include "account/IPMonitoringServiceProtocol.h"
#include "account/StateServiceProtocol.h"
#include "api/clients/profile/ProfileAPIService.h"
#include "api/session/APISession.h"
#include "auth/AuthService.h"
#include "auth/TokenRepository.h"
#include "container/CoreLayers.h"
#include "container/RefreshCallbacks.h"
#include "gateway/GatewayServiceProtocol.h"
#include "interceptor/AuthenticationInterceptor.h"
#include "socket/WebSocketService.h"
#include "tokens/TokenFileStorageProtocol.h"
#include "tokens/TokenRefreshSchedulerProtocol.h"
#include "vpn/VPNStateService.h"

// Every reference set here closes a cycle, so none owns: the container keeps each service.
void fixCircularDependencies(AppContext &context, const Platform &platform)
{
    if (auto *interceptor = dynamic_cast<AuthenticationInterceptor *>(
            context.resolve<AuthenticationInterceptorProtocol>().get())) {
        interceptor->setTokenRepository(context.resolve<TokenRepositoryProtocol>().get());
        interceptor->setTokenFileStorage(context.resolve<TokenFileStorageProtocol>().get());
        interceptor->setGatewayService(context.resolve<GatewayServiceProtocol>().get());
    }
    if (auto *vpnState = dynamic_cast<VPNStateService *>(context.resolve<VPNStateServiceProtocol>().get()))
        vpnState->setStateService(context.resolve<StateServiceProtocol>().get());
    if (auto *authService = dynamic_cast<AuthService *>(context.resolve<AuthServiceProtocol>().get())) {
        authService->setTokenRefreshScheduler(context.resolve<TokenRefreshSchedulerProtocol>().get());
        authService->setIPMonitoringService(context.resolve<IPMonitoringServiceProtocol>().get());
        authService->setAuthInterceptor(context.resolve<AuthenticationInterceptorProtocol>().get());
    }
    if (auto *socket = dynamic_cast<WebSocketService *>(context.resolve<WebSocketServiceProtocol>().get()))
        socket->setAuthService(context.resolve<AuthServiceProtocol>().get());
    if (auto *profile = dynamic_cast<ProfileAPIService *>(context.resolve<ProfileAPIServiceProtocol>().get())) {
        const SessionConfiguration configuration = platform->sessionConfiguration();
        std::shared_ptr<RequestInterceptorProtocol> interceptor = context.resolve<AuthenticationInterceptorProtocol>();
        profile->setSessionRecreator(
            [configuration, interceptor] { return std::make_unique<APISession>(configuration, interceptor); });
    }

    auto *interceptor =
        dynamic_cast<AuthenticationInterceptor *>(context.resolve<AuthenticationInterceptorProtocol>().get());
    if (!interceptor)
        return;
    const std::shared_ptr<AuthServiceProtocol> authService = context.resolve<AuthServiceProtocol>();
    if (!dynamic_cast<AuthService *>(authService.get()))
        return;
    interceptor->setOnRefreshTokenFailed(logoutAfterRefusedRefresh(authService));
    interceptor->setOnRefreshTokenSucceed(userNameAfterRefresh(authService));
}
