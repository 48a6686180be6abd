#pragma once

#include <QLatin1String>

// The diagnostic panel over the map, for test accounts. The map does not name it: whoever
// composes the map hands it this view file, and the map makes it at its first showing.
namespace DebugPanel {
inline constexpr QLatin1String kView{"scenes/testtools/DebugInfoView.qml"};
} // namespace DebugPanel
