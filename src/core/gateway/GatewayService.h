#pragma once

#include "core/gateway/GatewayServiceProtocol.h"

class GatewayRepositoryProtocol;
class UserDefaultsStorageProtocol;
class VPNStatusServiceProtocol;

// The gateway list, fetched from the default gateway, and the current gateway, persisted when it
// is fetched or chosen but not when a failed one is dropped. Main thread only.
class GatewayService final : public GatewayServiceProtocol
{
    Q_OBJECT
public:
    // Starts at the stored gateway, else at `defaultGatewayURL`; fetches and publishes nothing.
    GatewayService(GatewayRepositoryProtocol &gatewayRepository, UserDefaultsStorageProtocol &userDefaultsStorage,
                   VPNStatusServiceProtocol &vpnStatusService, QString defaultGatewayURL, QObject *parent = nullptr);

    // A name without the "https://" prefix gets it put in front.
    static QString normalized(const QString &name);

    QString baseURL() const override { return normalized(m_currentGateway.name); }
    QList<GatewayModel> availableGateways() const override { return m_availableGateways; }
    GatewayModel currentGateway() const override { return m_currentGateway; }
    QString defaultGatewayURL() const override { return m_defaultGatewayURL; }

    QCoro::Task<QList<GatewayModel>> fetchGateways() override;
    void setCurrentGateway(const GatewayModel &gateway) override;
    void removeCurrentGatewayFromList() override;
    QString optimalBaseUrl(const ServerObjectPtr &server) const override;

private:
    // The first listed gateway, or the default one when the list is empty.
    GatewayModel firstOrDefault() const;

    GatewayRepositoryProtocol &m_gatewayRepository;
    UserDefaultsStorageProtocol &m_userDefaultsStorage;
    VPNStatusServiceProtocol &m_vpnStatusService;
    const QString m_defaultGatewayURL;
    QList<GatewayModel> m_availableGateways;
    GatewayModel m_currentGateway;
};
