/*
 * Turns the VPN, IP and sign-in services' values into a StatusBarState and an optional IP.
 * setupBindings reads each service's current value and subscribes to its changes, posting every
 * handler to a later event-loop turn. updateStatusBarState maps each connection case to a state,
 * handleIP gives a connected state its IP, and handleAuthorization resets to not connected on
 * sign-out. All writes go through the two setters, which emit their own signal plus linesChanged;
 * linesChanged also fires on palette and language changes so the lines are rebuilt.
 */
#include "app/connection/ConnectionStatusManager.h"

#include "core/account/IPMonitoringServiceProtocol.h"
#include "core/auth/AuthServiceProtocol.h"
#include "core/vpn/VPNStateServiceProtocol.h"
#include "resources/assets/Palette.h"
#include "text/PreferredLanguages.h"
#include "text/TextCatalog.h"

namespace {
// Gives an empty name when there is no server.
QString country(const ServerObjectPtr &server)
{
    return server ? server->country() : QString();
}
} // namespace

ConnectionStatusManager::ConnectionStatusManager(VPNStateServiceProtocol &vpnStateService,
                                                 IPMonitoringServiceProtocol &ipMonitoringService,
                                                 AuthServiceProtocol &authService, QObject *parent)
    : QObject(parent)
    , m_vpnStateService(vpnStateService)
    , m_ipMonitoringService(ipMonitoringService)
    , m_authService(authService)
{
    // The current-value reads are only queued here, so nothing is emitted during construction.
    setupBindings();
    // the lines' colours and texts are read when they are made
    connect(&Palette::application(), &Palette::paletteChanged, this, &ConnectionStatusManager::linesChanged);
    connect(&PreferredLanguages::instance(), &PreferredLanguages::languagesChanged, this,
            &ConnectionStatusManager::linesChanged);
}

StatusLine ConnectionStatusManager::popoverLine() const
{
    return StatusLine::popover(m_statusBarState, m_ipAddress);
}

StatusLine ConnectionStatusManager::windowLine() const
{
    return StatusLine::window(m_statusBarState, m_ipAddress);
}

// Values are handed on a turn later, as the services' subscribers receive them on the main run
// loop; the posted call dies with the manager.
void ConnectionStatusManager::setupBindings()
{
    // Every handler passes through this helper, so values reach the setters in the order the
    // services sent them.
    const auto later = [this](auto handle) { QMetaObject::invokeMethod(this, std::move(handle), Qt::QueuedConnection); };

    later([this] { updateStatusBarState(m_vpnStateService.connectionState()); });
    connect(&m_vpnStateService, &VPNStateServiceProtocol::connectionStateChanged, this,
            [this, later](const VPNConnectionState &state) { later([this, state] { updateStatusBarState(state); }); });

    // A missing IP is ignored both at start and on change. Only the connection and sign-in
    // handlers clear the IP.
    if (const std::optional<QString> ip = m_ipMonitoringService.currentIP())
        later([this, ip = *ip] { handleIP(ip); });
    connect(&m_ipMonitoringService, &IPMonitoringServiceProtocol::currentIPChanged, this,
            [this, later](const std::optional<QString> &ip) {
                if (ip)
                    later([this, ip = *ip] { handleIP(ip); });
            });

    later([this] { handleAuthorization(m_authService.isAuthorized()); });
    connect(&m_authService, &AuthServiceProtocol::isAuthorizedChanged, this,
            [this, later](bool isAuthorized) { later([this, isAuthorized] { handleAuthorization(isAuthorized); }); });
}

void ConnectionStatusManager::updateStatusBarState(const VPNConnectionState &vpnState)
{
    // While signed out, connection states are dropped, which keeps the not-connected state set by
    // handleAuthorization.
    if (!m_authService.isAuthorized())
        return;
    const ServerObjectPtr &server = vpnState.location();
    switch (vpnState.kind()) {
    case VPNConnectionState::Case::connecting: {
        // A name is always passed here, so the connecting state never uses its no-server text.
        // Without a server, the name is the fastest-server text in lower case.
        const QString name = server ? country(server) : R::string().localizable().fastest_server().text().toLower();
        setStatusBarState(StatusBarState::connecting(name));
        // The IP is cleared while connecting, switching or disconnected. The connected, paused and
        // no-internet cases keep the last one.
        setIPAddress(std::nullopt);
        break;
    }
    case VPNConnectionState::Case::connected:
        setStatusBarState(StatusBarState::connected(country(server)));
        break;
    case VPNConnectionState::Case::paused:
        setStatusBarState(StatusBarState::paused(country(server)));
        break;
    case VPNConnectionState::Case::switching: {
        // The switch is shown at once without an origin; refineSwitching adds the city being left
        // a turn later.
        const StatusBarState started = StatusBarState::switching(QString(), country(server));
        setStatusBarState(started);
        setIPAddress(std::nullopt);
        // started is captured by value, so refineSwitching can tell whether another state has been
        // written since.
        QMetaObject::invokeMethod(this, [this, started] { refineSwitching(started); }, Qt::QueuedConnection);
        break;
    }
    case VPNConnectionState::Case::disconnected:
        setStatusBarState(StatusBarState::notConnected());
        setIPAddress(std::nullopt);
        break;
    case VPNConnectionState::Case::noInternet:
        setStatusBarState(StatusBarState::noInternet());
        break;
    }
}

void ConnectionStatusManager::refineSwitching(const StatusBarState &started)
{
    // States are compared by value. A newer, different state stops the refinement, but an equal
    // state written again does not.
    if (m_statusBarState != started)
        return;
    const ServerObjectPtr leaving = m_vpnStateService.getCurrentConnectedServer();
    // A switching state always holds its target name, so dereferencing server() is sound. The
    // origin is the current connected server's city, or empty if there is none.
    setStatusBarState(StatusBarState::switching(leaving ? leaving->city() : QString(), *started.server()));
}

void ConnectionStatusManager::handleIP(const QString &ip)
{
    setIPAddress(ip);
    // Only a connected state carries the IP, and in every state the address itself is kept in
    // m_ipAddress.
    if (m_statusBarState.kind() == StatusBarState::Case::connected)
        setStatusBarState(m_statusBarState.withIP(ip));
}

void ConnectionStatusManager::handleAuthorization(bool isAuthorized)
{
    if (isAuthorized)
        return;  // the next connection state sets the status
    // Sign-out resets both the state and the IP, whatever the connection was doing.
    setStatusBarState(StatusBarState::notConnected());
    setIPAddress(std::nullopt);
}

void ConnectionStatusManager::setStatusBarState(const StatusBarState &state)
{
    m_statusBarState = state;
    emit statusBarStateChanged(m_statusBarState);
    emit linesChanged();
}

void ConnectionStatusManager::setIPAddress(const std::optional<QString> &ip)
{
    m_ipAddress = ip;
    emit ipAddressChanged(m_ipAddress);
    emit linesChanged();
}
