/*
 * Takes the service by shared_ptr by value, so the coroutine frame keeps it alive across its
 * await.
 */
#include "app/window/TabRefresh.h"

#include "core/account/StateServiceProtocol.h"

QCoro::Task<> refreshAccountForTab(std::shared_ptr<StateServiceProtocol> stateService, Tab tab)
{
    if (tab == Tab::profile)
        co_await stateService->refreshState();
    else
        co_await stateService->refreshMyIPThrottledForTabNavigation();
}
