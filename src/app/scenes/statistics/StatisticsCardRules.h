#pragma once

#include <QColor>
#include <QString>

#include "app/scenes/statistics/StatisticsEntities.h"
#include "core/model/ConnectionState.h"

class Palette;

// What a card is, by its icon or by its title holding a key's text (case ignored, current language).
bool isStatusCard(const StatisticCardContentInfo &card);
bool isCountryCard(const StatisticCardContentInfo &card);
bool isIPCard(const StatisticCardContentInfo &card);
bool isTodayConnectionCard(const StatisticCardContentInfo &card);
bool isWeeklyConnectionCard(const StatisticCardContentInfo &card);

// The symbol a card's tile shows: the IP card shows "network" rather than its stored icon.
QString resolvedIcon(const StatisticCardContentInfo &card);

// The status dot and badge: green while a connection is wanted, yellow paused, red stopped.
struct ConnectionStatusColors
{
    QColor background;
    QColor text;
    bool operator==(const ConnectionStatusColors &) const = default;
};
ConnectionStatusColors connectionStatusColors(const VPNConnectionState &state, const Palette &palette);

// An address is offered for copying only while connected and only once it is known.
bool showCopyButton(const VPNConnectionState &state, const QString &content);
