#pragma once

#include <QStringList>

#include "core/gateway/GatewayServiceProtocol.h"

// Gateways as base URLs; dropping the current one makes the next listed one current, or the
// default one when none is left.
class SwitchingGatewayService final : public GatewayServiceProtocol
{
public:
    QString baseURL() const override { return current; }
    QList<GatewayModel> availableGateways() const override
    {
        QList<GatewayModel> models;
        for (const QString &name : listed)
            models.append(GatewayModel{name});
        return models;
    }
    GatewayModel currentGateway() const override { return GatewayModel{current}; }
    QString defaultGatewayURL() const override { return defaultURL; }
    QCoro::Task<QList<GatewayModel>> fetchGateways() override { co_return availableGateways(); }
    void setCurrentGateway(const GatewayModel &gateway) override { current = gateway.name; }
    void removeCurrentGatewayFromList() override
    {
        listed.removeAll(current);
        current = listed.isEmpty() ? defaultURL : listed.first();
    }
    QString optimalBaseUrl(const ServerObjectPtr &) const override { return current; }

    QStringList listed;
    QString current;
    QString defaultURL;
};
