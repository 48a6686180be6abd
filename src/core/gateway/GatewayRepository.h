/*
 * Declares the gateway repository interface, a single awaitable fetch, and its implementation,
 * which reads only from the gateway API service.
 */
#pragma once

#include <QList>

#include <qcorotask.h>

#include "core/model/GatewayRecords.h"

class GatewayAPIServiceProtocol;

class GatewayRepositoryProtocol
{
public:
    virtual ~GatewayRepositoryProtocol() = default;
    virtual QCoro::Task<QList<GatewayModel>> fetchGateways() = 0;
};

// The gateway list as models, in the server's order, duplicates kept.
class GatewayRepository final : public GatewayRepositoryProtocol
{
public:
    explicit GatewayRepository(GatewayAPIServiceProtocol &gatewayAPIService);
    QCoro::Task<QList<GatewayModel>> fetchGateways() override;

private:
    // A reference, not owned: the service must outlive the repository and any fetch still
    // suspended on it.
    GatewayAPIServiceProtocol &m_gatewayAPIService;
};
