#pragma once

// How a router presents one of its screen values.
enum class RouterScreenPresentationType {
    sheet,
    fullScreenCover,  // shown as a sheet too
    navigationDestination,
    navigationLink,
    iosPushViewController,
};
