#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "app/scenes/statistics/StatisticsEntities.h"
#include "core/model/ConnectionState.h"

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
    Q_PROPERTY(QString statusRole MEMBER statusRole)
    Q_PROPERTY(bool hasBadge MEMBER hasBadge)
    Q_PROPERTY(QString badgeTitle MEMBER badgeTitle)
    Q_PROPERTY(QString badgeTextRole MEMBER badgeTextRole)
    Q_PROPERTY(bool isIPCard MEMBER isIPCard)
    Q_PROPERTY(bool showCopyButton MEMBER showCopyButton)
public:
    // A row for a slot whose card is missing: nothing is drawn in it.
    StatisticCardRow() = default;
    StatisticCardRow(const StatisticCardContentInfo &card, const VPNConnectionState &state);

    bool present = false;
    QString id;
    QString title;
    QString value;
    QString symbol;
    int symbolSize = 0;
    bool isStatusCard = false;
    bool isCountryCard = false;  // a status card never is one too: the status view wins
    QUrl flagSource;             // empty: the globe stands in
    QString statusRole;  // the palette role of the status dot and badge
    bool hasBadge = false;
    QString badgeTitle;
    QString badgeTextRole;
    bool isIPCard = false;
    bool showCopyButton = false;

    bool operator==(const StatisticCardRow &) const = default;
};
