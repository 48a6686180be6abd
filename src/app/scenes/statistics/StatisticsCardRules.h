#pragma once

#include <QString>

#include "app/scenes/statistics/StatisticsEntities.h"
#include "core/model/ConnectionState.h"

// What a card is, by its icon or by its title holding a key's text (case ignored, current language).
bool isStatusCard(const StatisticCardContentInfo &card);
bool isCountryCard(const StatisticCardContentInfo &card);
bool isIPCard(const StatisticCardContentInfo &card);
bool isTodayConnectionCard(const StatisticCardContentInfo &card);
bool isWeeklyConnectionCard(const StatisticCardContentInfo &card);

// The symbol a card's tile shows: the IP card shows "network" rather than its stored icon.
QString resolvedIcon(const StatisticCardContentInfo &card);

// The palette roles of the status dot and badge: green while a connection is wanted, yellow
// paused, red stopped.
struct ConnectionStatusRoles
{
    QString background;
    QString text;
    bool operator==(const ConnectionStatusRoles &) const = default;
};
ConnectionStatusRoles connectionStatusRoles(const VPNConnectionState &state);

// An address is offered for copying only while connected and only once it is known.
bool showCopyButton(const VPNConnectionState &state, const QString &content);
