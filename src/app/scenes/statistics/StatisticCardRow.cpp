/*
 * Fills a row from one card and the connection state, using the rules in StatisticsCardRules.
 */
#include "app/scenes/statistics/StatisticCardRow.h"

#include "app/scenes/statistics/StatisticsCardRules.h"
#include "app/scenes/statistics/StatisticsGeometry.h"
#include "resources/assets/AssetCatalog.h"

// Members are initialized in their declaration order, which the header keeps so that symbolSize
// reads symbol, isCountryCard reads isStatusCard and showCopyButton reads isIPCard. The :: prefix
// reaches the free functions that these members shadow.
StatisticCardRow::StatisticCardRow(const StatisticCardContentInfo &card, const VPNConnectionState &state)
    : present(true)
    , id(card.id.toString(QUuid::WithoutBraces))
    , title(card.title)
    , value(card.contetn)
    , symbol(resolvedIcon(card))
    , symbolSize(statisticsIconPointSize(symbol))
    , isStatusCard(::isStatusCard(card))
    , isCountryCard(!isStatusCard && ::isCountryCard(card))
    , hasBadge(card.additionalLabelTitle.has_value())
    , badgeTitle(card.additionalLabelTitle.value_or(QString()))
    , isIPCard(::isIPCard(card))
    , showCopyButton(isIPCard && ::showCopyButton(state, card.contetn))
{
    // a code without a flag image gets the globe, as no code does
    if (isCountryCard && card.countryCode && !card.countryCode->isEmpty())
        flagSource = AssetCatalog::application().flagUrl(*card.countryCode);
    const ConnectionStatusRoles roles = connectionStatusRoles(state);
    statusRole = roles.background;
    badgeTextRole = roles.text;
}
