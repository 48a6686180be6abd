/*
 * Turns the output's card and bar lists into the variant lists and single rows that QML reads.
 * Each row pairs a card with the output's current connection state, so rows are built again on
 * every read and are never stored.
 */
#include "app/scenes/statistics/StatisticsViewModelOutput.h"

namespace {

QVariantList rowList(const QList<StatisticCardContentInfo> &cards, const VPNConnectionState &state)
{
    QVariantList rows;
    for (const StatisticCardContentInfo &card : cards)
        rows.append(QVariant::fromValue(StatisticCardRow(card, state)));
    return rows;
}

} // namespace

QVariantList StatisticsViewModelOutput::weekBarList() const
{
    QVariantList bars;
    for (const StatisticsDayConnectionInfo &bar : weeklyStyats)
        bars.append(QVariant::fromValue(bar));
    return bars;
}

QVariantList StatisticsViewModelOutput::cardRowList() const
{
    return rowList(cards, connectionState);
}

QVariantList StatisticsViewModelOutput::statisticsCardRowList() const
{
    return rowList(statisticsCards, connectionState);
}

StatisticCardRow StatisticsViewModelOutput::cardRowWithIcon(const QString &icon) const
{
    for (const StatisticCardContentInfo &card : cards) {
        if (card.icon == icon)
            return {card, connectionState};
    }
    // An empty row when no card has the icon, so the views always get a value.
    return {};
}

StatisticCardRow StatisticsViewModelOutput::statisticsCardRow(int index) const
{
    // The index comes from QML, so it is checked against both ends before indexing.
    if (index < 0 || index >= statisticsCards.size())
        return {};
    return {statisticsCards[index], connectionState};
}
