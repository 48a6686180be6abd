#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include "core/model/Reply.h"

class JsonReader;

// One API gateway: a bare host or a full "https://" base URL, compared as written.
struct GatewayModel
{
    QString name;

    static GatewayModel fromJson(const JsonReader &reader);
    QJsonObject toJson() const;
    bool operator==(const GatewayModel &) const = default;
};

// A gateway name as a base URL: "https://" put in front unless it starts with it.
QString gatewayBaseURL(const QString &name);

// The gateway names in the server's order.
using GatewayResponse = Reply<QStringList, MessageRule::required>;
