#include "shell/ShellRegistrations.h"

#include "account/StateServiceProtocol.h"
#include "container/AppContext.h"
#include "tabbar/TabBarManager.h"

void registerMacOSSpecificServices(AppContext &context)
{
    context.registerLazy<TabBarManager>(
        [&context] { return std::make_shared<TabBarManager>(context.resolve<StateServiceProtocol>()); });
}
