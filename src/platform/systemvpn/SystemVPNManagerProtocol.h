#pragma once

#include <QDateTime>
#include <QObject>
#include <optional>

#include <qcorotask.h>

#include "platform/systemvpn/NEVPNStatus.h"
#include "platform/systemvpn/SystemVPNError.h"
#include "platform/systemvpn/VPNProfile.h"

class Clock;

// The system VPN as the client sees it: one profile (the in-memory copy and the stored one) and its
// connection. One process-wide instance; main thread only. A backend supplies storage and the tunnel;
// this class keeps the rules every backend shares.
class SystemVPNManagerProtocol : public QObject
{
    Q_OBJECT
public:
    // `clock`: the backend's time; when it is a container's, a preferences call ending after that
    // container went throws ContainerGone.
    explicit SystemVPNManagerProtocol(Clock &clock, QObject *parent = nullptr) : QObject(parent), m_clock(clock) {}
    ~SystemVPNManagerProtocol() override = default;

    // The in-memory fields: read and written freely; they reach the system only by a save.
    VPNProfile &profile() { return m_profile; }
    const VPNProfile &profile() const { return m_profile; }
    // What the system holds; none when no profile is stored.
    const std::optional<VPNProfile> &storedProfile() const { return m_stored; }

    // profile() := the stored profile (the defaults when none is stored). Throws SystemVPNError.
    QCoro::Task<> loadFromPreferences();
    // Stores profile() as the profile. Throws SystemVPNError.
    QCoro::Task<> saveToPreferences();
    // Deletes the stored profile; a running tunnel goes down at once and the status reads invalid.
    // Throws SystemVPNError.
    QCoro::Task<> removeFromPreferences();

    // Whether traffic outside the tunnel is blocked while it is down (a kill switch).
    virtual bool appliesKillSwitch() const = 0;

    // The connection. invalid while no profile is stored.
    NEVPNStatus status() const { return m_status; }
    // When the tunnel came up; none unless connected, reasserting or disconnecting after connected.
    std::optional<QDateTime> connectedDate() const { return m_connectedDate; }
    // Starts the stored profile's tunnel and returns at once (the status reads connecting). Throws
    // SystemVPNError (startRefused) without an enabled stored profile or unless the status reads disconnected.
    void startVPNTunnel();
    // Returns at once; the tunnel goes down later (disconnecting, then disconnected).
    void stopVPNTunnel();
    // Why the last start ended in disconnected before its tunnel came up, as the system put it;
    // none once a tunnel came up or another start began.
    const std::optional<SystemVPNError> &lastDisconnectError() const { return m_lastDisconnectError; }

signals:
    // After every status change, on a later event-loop turn, in order.
    void statusDidChange(NEVPNStatus status);
    // The stored profile was saved or removed.
    void preferencesChanged();
    // A caller asked for the tunnel (on-demand uses these to tell a drop from a stop).
    void startRequested();
    void stopRequested();

protected:
    Clock &clock() const { return m_clock; }
    // The stored profile, or none.
    virtual QCoro::Task<std::optional<VPNProfile>> readPreferences() = 0;
    virtual QCoro::Task<> writePreferences(const VPNProfile &profile) = 0;
    // Deletes the stored profile and ends any tunnel at once, leaving no pending status change.
    virtual QCoro::Task<> erasePreferences() = 0;
    // Begins bringing up the tunnel of `profile` (the status then reads connecting) and reports the
    // outcome later through setStatus, never from inside this call. Throws SystemVPNError to refuse.
    virtual void startTunnel(const VPNProfile &profile) = 0;
    // Begins taking the tunnel down (the status then reads disconnecting); reports later, as above.
    virtual void stopTunnel() = 0;

    // What the system holds when the backend starts, before any load.
    void restoreState(std::optional<VPNProfile> stored, NEVPNStatus status,
                      std::optional<QDateTime> connectedDate = std::nullopt);
    // Records a status reported by the tunnel and announces it.
    void setStatus(NEVPNStatus status, std::optional<QDateTime> connectedDate = std::nullopt);
    // Records why the attempt under way failed, before its status moves to disconnected.
    void setDisconnectError(SystemVPNError error) { m_lastDisconnectError = std::move(error); }

private:
    Clock &m_clock;
    VPNProfile m_profile;
    std::optional<VPNProfile> m_stored;
    NEVPNStatus m_status = NEVPNStatus::invalid;
    std::optional<QDateTime> m_connectedDate;
    std::optional<SystemVPNError> m_lastDisconnectError;
};
