#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>
#include <optional>

// One card of the statistics tab: the connection cards are found again by title, the activity
// cards by position.
struct StatisticCardContentInfo
{
    QUuid id = QUuid::createUuid();
    QString icon;
    QString title;
    QString contetn;
    std::optional<QString> additionalLabelIcon;
    std::optional<QString> additionalLabelTitle;
    std::optional<QString> countryCode;

    bool operator==(const StatisticCardContentInfo &) const = default;
};

// One bar of the seven-day chart; every recomputation of the week makes new identities.
struct StatisticsDayConnectionInfo
{
    Q_GADGET
    QML_VALUE_TYPE(statisticsDayConnectionInfo)
    Q_PROPERTY(QString id READ idText)
    Q_PROPERTY(QString day MEMBER day)
    Q_PROPERTY(QString shortDay MEMBER shortDay)
    Q_PROPERTY(double hours MEMBER hours)
public:
    QUuid id = QUuid::createUuid();
    QString day;
    QString shortDay;
    double hours = 0;  // seconds / 3600.0, not rounded

    QString idText() const { return id.toString(QUuid::WithoutBraces); }
    bool operator==(const StatisticsDayConnectionInfo &) const = default;
};
