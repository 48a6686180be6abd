#pragma once

#include <memory>

#include "core/vpn/VPNStatusServiceProtocol.h"

class Clock;
class ClockTimer;
class SystemVPNManagerProtocol;
class VPNDebugLogger;

// The process's one listener to the system VPN's status. It republishes every report, logs it
// to the diagnostic log, and counts the session time every second from the tunnel's connected date,
// through reasserting and disconnecting, until the tunnel is down. A failed attempt whose reason the
// system gives is kept and logged as a failed connection. It starts nothing itself.
class VPNStatusService final : public VPNStatusServiceProtocol
{
    Q_OBJECT
public:
    static inline const QString noTime = QStringLiteral("--:--:--");

    // Starts listening at once.
    VPNStatusService(SystemVPNManagerProtocol &manager, Clock &clock, VPNDebugLogger &logger,
                     QObject *parent = nullptr);
    ~VPNStatusService() override;

    NEVPNStatus connectionStatus() const override { return m_status; }
    QString connectionTime() const override { return m_time; }
    std::optional<VPNError> lastDisconnectError() const override { return m_lastDisconnectError; }

private:
    void startMonitoring();
    void handleStatusChange(NEVPNStatus status);
    void updateDisconnectError();
    void startTimer();
    void updateConnectionTime();
    void stopMonitoring();
    void publishTime(const QString &time);

    SystemVPNManagerProtocol &m_manager;
    Clock &m_clock;
    VPNDebugLogger &m_logger;
    NEVPNStatus m_status = NEVPNStatus::invalid;
    QString m_time = noTime;
    std::optional<VPNError> m_lastDisconnectError;
    std::unique_ptr<ClockTimer> m_timer;
};
