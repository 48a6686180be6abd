/*
 * Adapters that forward calls to the auth and connection services; StateAuthAdapter also relays
 * isAuthorizedChanged as its own signal.
 */
#include "core/container/ServiceAdapters.h"

#include "core/vpn/VPNConnectionServiceProtocol.h"

StateAuthAdapter::StateAuthAdapter(AuthServiceProtocol &authService) : m_authService(authService)
{
    // A signal-to-signal connection with the adapter as context, so Qt drops it when the adapter
    // is destroyed.
    connect(&authService, &AuthServiceProtocol::isAuthorizedChanged, this, &AuthStateProtocol::isAuthorizedChanged);
}

QCoro::Task<> ShortcutConnectionAdapter::connectToFastestServer()
{
    return m_vpnConnectionService.connect(nullptr, true, LocationForConnect::city);
}

QCoro::Task<> ShortcutConnectionAdapter::disconnect()
{
    return m_vpnConnectionService.disconnect(DisconnectReason::disconnect(false));
}
