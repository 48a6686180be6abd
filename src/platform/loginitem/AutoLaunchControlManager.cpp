/*
 * Passes start-at-login switches to one autostart entry, which writes or removes the file and
 * throws when that fails.
 */
#include "platform/loginitem/AutoLaunchControlManager.h"

AutoLaunchControlManager::AutoLaunchControlManager(AutostartEntry service) : m_service(std::move(service)) {}

AutoLaunchControlManager &AutoLaunchControlManager::shared()
{
    // This function-local static is built on first use, over the default folder and this
    // executable.
    static AutoLaunchControlManager manager;
    return manager;
}

void AutoLaunchControlManager::launchEnableAtStartup()
{
    m_service.registerItem();
}

void AutoLaunchControlManager::launchDisableAtStartup()
{
    m_service.unregisterItem();
}
