#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <qcorotask.h>

#include "core/model/GatewayRecords.h"
#include "core/model/ServerObject.h"

// The API gateways: the fetched list, the current gateway whose base URL prefixes every API
// call, and the best gateway for a location. Main thread only.
class GatewayServiceProtocol : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~GatewayServiceProtocol() override = default;

    // The current gateway's base URL, normalised to "https://".
    virtual QString baseURL() const = 0;
    // The last fetched list, minus removed gateways.
    virtual QList<GatewayModel> availableGateways() const = 0;
    // The current gateway as stored (not normalised).
    virtual GatewayModel currentGateway() const = 0;
    // The fixed gateway that serves the gateway list and stands in when none is known.
    virtual QString defaultGatewayURL() const = 0;

    // Fetches the list and makes its first gateway current (the default one when it is
    // empty); throws the pipeline's error and then changes nothing.
    virtual QCoro::Task<QList<GatewayModel>> fetchGateways() = 0;
    // Makes the gateway with the normalised name current and persists it.
    virtual void setCurrentGateway(const GatewayModel &gateway) = 0;
    // Drops the current gateway after it failed, unless the tunnel is connecting.
    virtual void removeCurrentGatewayFromList() = 0;
    // The base URL for a location's calls: its best listed gateway, else its first one,
    // else baseURL() when it names none (or there is no location).
    virtual QString optimalBaseUrl(const ServerObjectPtr &server) const = 0;

signals:
    // Every change of the current gateway; nothing is replayed to a new listener.
    void currentGatewayChanged(const GatewayModel &gateway);
    // Once after every successful fetch.
    void gatewaysFetched();
};
