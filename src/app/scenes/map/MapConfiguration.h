#pragma once

#include <QSizeF>

// The fixed sizes of the world map and of its markers, in view points unless said otherwise.
namespace MapConfiguration {
// The world-map bitmap, in pixels.
inline constexpr QSizeF mapSize{8004, 4994};
inline constexpr double pinSize = 16;
inline constexpr double pinSizeSelected = 22;
inline constexpr double pinSizeConnected = 26;
inline constexpr double pinSizeConnecting = 24;
inline constexpr double pinHitTestPadding = 0;
inline constexpr double pinHitTestMinScreenSize = 20;
} // namespace MapConfiguration
