#pragma once

#include <array>

// Which short list the connection panel shows under its segment switch.
enum class ServerListSegment { favorites, recent };

inline constexpr std::array<ServerListSegment, 2> allServerListSegments{ServerListSegment::favorites,
                                                                       ServerListSegment::recent};
