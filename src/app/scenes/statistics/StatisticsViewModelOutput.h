#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "app/records/VPNServerLocation.h"
#include "app/scenes/statistics/StatisticCardRow.h"
#include "app/scenes/statistics/StatisticsEntities.h"
#include "core/model/ConnectionState.h"

// Everything the statistics tab shows. The cards stay in C++; the views read them as rows drawn
// under the current connection state.
struct StatisticsViewModelOutput
{
    Q_GADGET
    QML_VALUE_TYPE(statisticsViewModelOutput)
    Q_PROPERTY(bool isLoggedIn MEMBER isLoggedIn)
    Q_PROPERTY(QString protocolName MEMBER protocolName)
    Q_PROPERTY(QVariantList weeklyStyats READ weekBarList)
    Q_PROPERTY(QString todayConnectionsTime MEMBER todayConnectionsTime)
    Q_PROPERTY(QString weeklySessionTime MEMBER weeklySessionTime)
    Q_PROPERTY(QString longestActiveSession MEMBER longestActiveSession)
    // the connection cards in list order, then the three picked by icon for the wide boxes
    Q_PROPERTY(QVariantList cardRows READ cardRowList)
    Q_PROPERTY(StatisticCardRow statusRow READ statusRow)
    Q_PROPERTY(StatisticCardRow ipRow READ ipRow)
    Q_PROPERTY(StatisticCardRow countryRow READ countryRow)
    // the activity cards in list order
    Q_PROPERTY(QVariantList statisticsCardRows READ statisticsCardRowList)
public:
    bool isLoggedIn = false;
    std::optional<CommonModels::VPNServerLocation> connectedServer;
    std::optional<QString> connectionIP;
    QString protocolName = QStringLiteral("-");
    QList<StatisticCardContentInfo> cards;
    QList<StatisticCardContentInfo> statisticsCards;
    QList<StatisticsDayConnectionInfo> weeklyStyats;
    bool isVPNConnected = false;
    VPNConnectionState connectionState;
    QString todayConnectionsTime = QStringLiteral("0m");
    QString weeklySessionTime = QStringLiteral("0m");
    QString longestActiveSession = QStringLiteral("0m");

    QVariantList weekBarList() const;
    QVariantList cardRowList() const;
    QVariantList statisticsCardRowList() const;
    StatisticCardRow statusRow() const { return cardRowWithIcon(QStringLiteral("shield.lefthalf.filled")); }
    StatisticCardRow ipRow() const { return cardRowWithIcon(QStringLiteral("server.rack")); }
    StatisticCardRow countryRow() const { return cardRowWithIcon(QStringLiteral("globe.americas")); }
    // The activity card at `index`; an absent row past the end.
    Q_INVOKABLE StatisticCardRow statisticsCardRow(int index) const;
    // The first connection card with `icon`; an absent row when there is none.
    StatisticCardRow cardRowWithIcon(const QString &icon) const;

    bool operator==(const StatisticsViewModelOutput &) const = default;
};
