/*
 * Runs after every layer is registered and sets the back-references that close cycles between
 * services. Resolving each protocol here builds its service if it is not yet built, then raw
 * pointers go to the concrete class's setters. Each step applies only when the resolved object is
 * that concrete class, so another implementation of a protocol is left unwired. The last step
 * gives the interceptor its two refresh callbacks over the auth service.
 */
#include "core/account/IPMonitoringServiceProtocol.h"
#include "core/account/StateServiceProtocol.h"
#include "core/api/clients/profile/ProfileAPIService.h"
#include "core/api/session/APISession.h"
#include "core/auth/AuthService.h"
#include "core/auth/TokenRepository.h"
#include "core/container/CoreLayers.h"
#include "core/container/RefreshCallbacks.h"
#include "core/gateway/GatewayServiceProtocol.h"
#include "core/interceptor/AuthenticationInterceptor.h"
#include "core/socket/WebSocketService.h"
#include "core/tokens/TokenFileStorageProtocol.h"
#include "core/tokens/TokenRefreshSchedulerProtocol.h"
#include "core/vpn/VPNStateService.h"

// Every reference set here closes a cycle, so none owns: the container keeps each service.
void fixCircularDependencies(AppContext &context, const Platform &platform)
{
    // The dynamic_cast yields null for any other implementation of the protocol, and then these
    // setters are skipped.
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
        // The configuration and the interceptor are captured by value, so each recreated session
        // gets the same settings and shares ownership of the one interceptor.
        const SessionConfiguration configuration = platform->sessionConfiguration();
        std::shared_ptr<RequestInterceptorProtocol> interceptor = context.resolve<AuthenticationInterceptorProtocol>();
        profile->setSessionRecreator(
            [configuration, interceptor] { return std::make_unique<APISession>(configuration, interceptor); });
    }

    // Resolved again: the lazy slot hands back the instance built above, so nothing new is
    // constructed.
    auto *interceptor =
        dynamic_cast<AuthenticationInterceptor *>(context.resolve<AuthenticationInterceptorProtocol>().get());
    if (!interceptor)
        return;
    const std::shared_ptr<AuthServiceProtocol> authService = context.resolve<AuthServiceProtocol>();
    if (!dynamic_cast<AuthService *>(authService.get()))
        return;
    // The shared_ptr converts to the weak_ptr the callback makers take, so the interceptor's
    // callbacks do not keep the auth service alive.
    interceptor->setOnRefreshTokenFailed(logoutAfterRefusedRefresh(authService));
    interceptor->setOnRefreshTokenSucceed(userNameAfterRefresh(authService));
}
