#pragma once

#include <QList>

#include "app/scenes/map/CountryGroup.h"

// The server list's countries: one group per country code in the order of first appearance,
// named after its first location, its cities sorted by name (stable, canonical, not by locale).
QList<CountryGroup> groupServersByCountry(const QList<ServerObjectPtr> &servers);
