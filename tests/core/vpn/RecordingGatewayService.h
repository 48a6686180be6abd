#pragma once

#include <QList>

#include "core/gateway/GatewayServiceProtocol.h"

// One base URL for every call; the gateway list a fetch returns is set by the test, and every
// gateway made current is recorded.
class RecordingGatewayService final : public GatewayServiceProtocol
{
public:
    QString baseURL() const override { return current.name; }
    QList<GatewayModel> availableGateways() const override { return fetched; }
    GatewayModel currentGateway() const override { return current; }
    QString defaultGatewayURL() const override { return current.name; }
    QCoro::Task<QList<GatewayModel>> fetchGateways() override
    {
        ++fetches;
        if (!fetched.isEmpty())
            current = fetched.first(); // as the real service does
        co_return fetched;
    }
    void setCurrentGateway(const GatewayModel &gateway) override
    {
        current = gateway;
        madeCurrent.append(gateway);
    }
    void removeCurrentGatewayFromList() override {}
    QString optimalBaseUrl(const ServerObjectPtr &) const override { return current.name; }

    GatewayModel current;
    QList<GatewayModel> fetched;
    QList<GatewayModel> madeCurrent;
    int fetches = 0;
};
