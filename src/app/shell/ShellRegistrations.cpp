#include "shell/ShellRegistrations.h"

#include "container/AppContext.h"
#include "shell/services/ShellStateServiceProtocol.h"
#include "tabbar/TabBarManager.h"

void registerMacOSSpecificServices(AppContext &context)
{
    context.registerLazy<TabBarManager>(
        [&context] { return std::make_shared<TabBarManager>(context.resolve<ShellStateServiceProtocol>()); });
}
