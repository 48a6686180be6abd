#pragma once

#include <gtest/gtest.h>
#include <memory>

#include "app/menubar/PopoverWindow.h"
#include "app/menubar/StatusBarManager.h"
#include "app/window/TabBarManager.h"
#include "MenuBarDoubles.h"
#include "RecordingServices.h"
#include "tests/app/connection/StatusDriver.h"
#include "tests/support/ManualClock.h"
#include "tests/support/view/ViewFixture.h"

// A status-bar manager over a recording popover view model, a fake tray icon and fake services,
// its popover drawn through the product's loader.
class PopoverFixture : public testing::Test
{
protected:
    explicit PopoverFixture(ViewOptions options = {}) : view(options) {}

    // Makes the manager; the icon's first image arrives a turn later.
    StatusBarManager &make()
    {
        auto model = std::make_unique<RecordingPopoverViewModel>(
            std::make_unique<ConnectionStatusManager>(status.vpnState, status.ip, status.auth), status.vpnState);
        viewModel = model.get();
        manager = std::make_unique<StatusBarManager>(
            std::move(model), item, StatusBarManager::Parts{view.loader(), tabBarManager, scheme, presence, clock});
        pumpEvents();
        return *manager;
    }
    PopoverWindow &popover() { return *manager->popover(); }

    ViewFixture view;
    MenuBarLogEntries log;
    ManualClock clock;
    CallLog calls;
    StatusDriver status;
    FakeStatusItem item;
    FakeColorScheme scheme;
    NoTaskbar presence;
    TabBarManager tabBarManager{std::make_shared<RecordingStateService>(calls, clock)};
    RecordingPopoverViewModel *viewModel = nullptr;
    std::unique_ptr<StatusBarManager> manager;
};
