#include "core/container/RefreshCallbacks.h"

#include "core/auth/AuthServiceProtocol.h"

namespace {
// A free coroutine: the frame keeps its own copy, whatever becomes of the callback.
QCoro::Task<> logoutIfAlive(std::weak_ptr<AuthServiceProtocol> authService)
{
    const std::shared_ptr<AuthServiceProtocol> service = authService.lock();
    if (!service)
        co_return;
    try {
        co_await service->logout();
    } catch (const std::exception &) {
        // the refresh was refused either way; nobody waits for this error
    }
}
} // namespace

AuthenticationInterceptor::LogoutHandoff logoutAfterRefusedRefresh(std::weak_ptr<AuthServiceProtocol> authService)
{
    return [authService] { return logoutIfAlive(authService); };
}

AuthenticationInterceptor::RefreshSucceeded userNameAfterRefresh(std::weak_ptr<AuthServiceProtocol> authService)
{
    return [authService](const QString &accessToken) {
        if (const auto service = authService.lock())
            service->processToken(accessToken);
    };
}
