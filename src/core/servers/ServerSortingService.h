#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "core/model/ServerGroups.h"
#include "core/model/ServerObject.h"

// The order locations are presented in: by country rank, then country name.
class ServerSortingServiceProtocol
{
public:
    virtual ~ServerSortingServiceProtocol() = default;
    // Stable: cities of one country keep their input order.
    virtual QList<ServerObjectPtr> sortServers(const QList<ServerObjectPtr> &servers) const = 0;
    // One group per country code in presentation order, its cities by name; new ids on each call.
    virtual QList<ServerDropdownGroup> groupServersByCountry(const QList<ServerObjectPtr> &servers) const = 0;
};

class ServerSortingService final : public ServerSortingServiceProtocol
{
public:
    QList<ServerObjectPtr> sortServers(const QList<ServerObjectPtr> &servers) const override;
    QList<ServerDropdownGroup> groupServersByCountry(const QList<ServerObjectPtr> &servers) const override;

private:
    // Position among the priority countries, then the EU, then the rest; codes match exactly.
    int rank(const QString &countryCode) const;

    const QStringList m_priorityCountries{QStringLiteral("USA"), QStringLiteral("GBR"), QStringLiteral("CAN"),
                                          QStringLiteral("CHE")};
    const QSet<QString> m_euCountries{
        QStringLiteral("AUT"), QStringLiteral("BEL"), QStringLiteral("BGR"), QStringLiteral("HRV"),
        QStringLiteral("CYP"), QStringLiteral("CZE"), QStringLiteral("DNK"), QStringLiteral("EST"),
        QStringLiteral("FIN"), QStringLiteral("FRA"), QStringLiteral("DEU"), QStringLiteral("GRC"),
        QStringLiteral("HUN"), QStringLiteral("IRL"), QStringLiteral("ITA"), QStringLiteral("LVA"),
        QStringLiteral("LTU"), QStringLiteral("LUX"), QStringLiteral("MLT"), QStringLiteral("NLD"),
        QStringLiteral("POL"), QStringLiteral("PRT"), QStringLiteral("ROU"), QStringLiteral("SVK"),
        QStringLiteral("SVN"), QStringLiteral("ESP"), QStringLiteral("SWE")};
};
