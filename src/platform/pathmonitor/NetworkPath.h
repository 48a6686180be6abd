#pragma once

#include <QList>

// Kinds of interface a network path can use.
enum class NWInterfaceType { wifi, cellular, wiredEthernet, loopback, other };

// One reading of the network path: whether it can carry traffic and over which interfaces.
struct NWPath
{
    bool isSatisfied = false;
    QList<NWInterfaceType> interfaceTypes;

    bool usesInterfaceType(NWInterfaceType type) const { return interfaceTypes.contains(type); }
    bool operator==(const NWPath &) const = default;
};
