#pragma once

#include <memory>

class AppContext;
class Clock;
class MapViewModel;

// Makes the map screen's view models: one for the map tab, one for the menu-bar popover. Each
// gets its own event channel and status manager over the container's single services.
class MapViewModelFactory
{
public:
    MapViewModelFactory(AppContext &appContext, Clock &clock) : m_appContext(appContext), m_clock(clock) {}

    // A new view model; its router listens on viewModel->router().
    std::unique_ptr<MapViewModel> make() const;

private:
    AppContext &m_appContext;
    Clock &m_clock;
};
