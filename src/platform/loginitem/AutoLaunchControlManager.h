#pragma once

#include "platform/loginitem/AutostartEntry.h"

// Switches the application's start at login on and off. Keeps nothing about the outcome: a
// failed switch can simply be tried again.
class AutoLaunchControlManager
{
public:
    explicit AutoLaunchControlManager(AutostartEntry service = AutostartEntry());

    // The one manager of the process, over the user's own autostart entry.
    static AutoLaunchControlManager &shared();

    // Whether the login item is there and would start the application.
    bool launchesAtStartup() const { return m_service.status().isEnabled(); }

    // Both throw LoginItemError.
    void launchEnableAtStartup();
    void launchDisableAtStartup();

private:
    AutostartEntry m_service;
};
