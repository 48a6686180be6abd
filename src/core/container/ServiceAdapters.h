#pragma once

#include "core/account/StateAuthServiceProtocol.h"
#include "core/auth/AuthServiceProtocol.h"
#include "core/shortcuts/ShortcutConnectionProtocol.h"

class VPNConnectionServiceProtocol;

// The auth service as the account-state and push services see it.
class StateAuthAdapter final : public StateAuthServiceProtocol
{
    Q_OBJECT
public:
    explicit StateAuthAdapter(AuthServiceProtocol &authService);
    bool isAuthorized() const override { return m_authService.isAuthorized(); }
    void processToken(const QString &accessToken) override { m_authService.processToken(accessToken); }

private:
    AuthServiceProtocol &m_authService;
};

// The connection service as the voice shortcuts use it.
class ShortcutConnectionAdapter final : public ShortcutConnectionProtocol
{
public:
    explicit ShortcutConnectionAdapter(VPNConnectionServiceProtocol &vpnConnectionService)
        : m_vpnConnectionService(vpnConnectionService)
    {
    }
    QCoro::Task<> connectToFastestServer() override;
    QCoro::Task<> disconnect() override;

private:
    VPNConnectionServiceProtocol &m_vpnConnectionService;
};
