/*
 * Reads and writes a gateway's name and turns a name into an https base URL.
 */
#include "core/model/GatewayRecords.h"

#include "core/json/JsonReader.h"

GatewayModel GatewayModel::fromJson(const JsonReader &reader)
{
    return {.name = reader.string("name")};
}

QJsonObject GatewayModel::toJson() const
{
    return {{QStringLiteral("name"), name}};
}

QString gatewayBaseURL(const QString &name)
{
    const QString https = QStringLiteral("https://");
    return name.startsWith(https) ? name : https + name;
}
