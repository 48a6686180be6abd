#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "app/connection/StatusBarState.h"
#include "app/connection/StatusLine.h"

class AuthServiceProtocol;
class IPMonitoringServiceProtocol;
class VPNConnectionState;
class VPNStateServiceProtocol;

// Derives the status line's state and the public IP from the connection state, the IP and the
// signed-in state. Every value arrives a turn of the event loop after it is sent, the services'
// current values a turn after construction. Main thread only.
class ConnectionStatusManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the builder of the screen that shows it")
    Q_PROPERTY(StatusLine popoverLine READ popoverLine NOTIFY linesChanged)
    Q_PROPERTY(StatusLine windowLine READ windowLine NOTIFY linesChanged)

public:
    ConnectionStatusManager(VPNStateServiceProtocol &vpnStateService, IPMonitoringServiceProtocol &ipMonitoringService,
                            AuthServiceProtocol &authService, QObject *parent = nullptr);

    const StatusBarState &statusBarState() const { return m_statusBarState; }
    const std::optional<QString> &ipAddress() const { return m_ipAddress; }

    // The two status lines over the current values, in the current palette and language.
    StatusLine popoverLine() const;
    StatusLine windowLine() const;

signals:
    // Every write is announced, repeats included.
    void statusBarStateChanged(const StatusBarState &state);
    void ipAddressChanged(const std::optional<QString> &ip);
    void linesChanged();

private:
    void setupBindings();
    void updateStatusBarState(const VPNConnectionState &vpnState);
    void handleIP(const QString &ip);
    void handleAuthorization(bool isAuthorized);
    // The name of the server being left, asked for once the switch is shown; skipped when the
    // status has moved on meanwhile, so an older switch never comes back.
    void refineSwitching(const StatusBarState &started);
    void setStatusBarState(const StatusBarState &state);
    void setIPAddress(const std::optional<QString> &ip);

    VPNStateServiceProtocol &m_vpnStateService;
    IPMonitoringServiceProtocol &m_ipMonitoringService;
    AuthServiceProtocol &m_authService;
    StatusBarState m_statusBarState;
    std::optional<QString> m_ipAddress;
};
