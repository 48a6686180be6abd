#pragma once

#include "account/StateAuthServiceProtocol.h"
#include "auth/AuthServiceProtocol.h"
#include "notifications/AuthStateProtocol.h"
#include "shortcuts/ShortcutConnectionProtocol.h"

class VPNConnectionServiceProtocol;

// The auth service as the account-state service sees it.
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

// The auth service's signed-in state as the push service follows it.
class AuthStateAdapter final : public AuthStateProtocol
{
    Q_OBJECT
public:
    explicit AuthStateAdapter(AuthServiceProtocol &authService);
    bool isAuthorized() const override { return m_authService.isAuthorized(); }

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
