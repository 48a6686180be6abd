/*
 * Gateway service double whose base and default URLs come straight from public fields. Setting the
 * current gateway overwrites base with that gateway's name, and the gateway list is always empty.
 */
#pragma once

#include <optional>

#include "core/gateway/GatewayServiceProtocol.h"

// Base URLs set by the test; records the location the best gateway was asked for and counts fetches.
class FakeGatewayService final : public GatewayServiceProtocol
{
public:
    QString baseURL() const override { return base; }
    QList<GatewayModel> availableGateways() const override { return {}; }
    GatewayModel currentGateway() const override { return GatewayModel{base}; }
    QString defaultGatewayURL() const override { return defaultURL; }
    QCoro::Task<QList<GatewayModel>> fetchGateways() override
    {
        ++fetches;
        co_return {};
    }
    void setCurrentGateway(const GatewayModel &gateway) override { base = gateway.name; }
    void removeCurrentGatewayFromList() override {}
    // Records the server pointer, possibly null, so tests can compare pointers. Returns optimal
    // when it is set, otherwise base.
    QString optimalBaseUrl(const ServerObjectPtr &server) const override
    {
        optimalAskedFor = server.get();
        return optimal.value_or(base);
    }

    QString base;
    QString defaultURL;
    std::optional<QString> optimal;
    mutable const ServerObject *optimalAskedFor = nullptr;
    int fetches = 0;
};
