#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "app/scenes/statistics/StatisticsEntities.h"
#include "core/model/ConnectionState.h"

class Palette;

// One card as a row draws it under the current connection state: its leading view, value form,
// badge and colours, decided here so the views only place them.
struct StatisticCardRow
{
    Q_GADGET
    QML_VALUE_TYPE(statisticCardRow)
    Q_PROPERTY(bool present MEMBER present)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(QString symbol MEMBER symbol)
    Q_PROPERTY(int symbolSize MEMBER symbolSize)
    Q_PROPERTY(bool isStatusCard MEMBER isStatusCard)
    Q_PROPERTY(bool isCountryCard MEMBER isCountryCard)
    Q_PROPERTY(QUrl flagSource MEMBER flagSource)
    Q_PROPERTY(QColor statusColor MEMBER statusColor)
    Q_PROPERTY(bool hasBadge MEMBER hasBadge)
    Q_PROPERTY(QString badgeTitle MEMBER badgeTitle)
    Q_PROPERTY(QColor badgeTextColor MEMBER badgeTextColor)
    Q_PROPERTY(bool isIPCard MEMBER isIPCard)
    Q_PROPERTY(bool showCopyButton MEMBER showCopyButton)
public:
    // A row for a slot whose card is missing: nothing is drawn in it.
    StatisticCardRow() = default;
    StatisticCardRow(const StatisticCardContentInfo &card, const VPNConnectionState &state, const Palette &palette);

    bool present = false;
    QString id;
    QString title;
    QString value;
    QString symbol;
    int symbolSize = 0;
    bool isStatusCard = false;
    bool isCountryCard = false;  // a status card never is one too: the status view wins
    QUrl flagSource;             // empty: the globe stands in
    QColor statusColor;
    bool hasBadge = false;
    QString badgeTitle;
    QColor badgeTextColor;
    bool isIPCard = false;
    bool showCopyButton = false;

    bool operator==(const StatisticCardRow &) const = default;
};
