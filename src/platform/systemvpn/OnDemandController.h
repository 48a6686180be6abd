#pragma once

#include <QObject>
#include <chrono>
#include <memory>

#include "platform/systemvpn/NEVPNStatus.h"

class Clock;
class ClockTimer;
class PathMonitorProtocol;
class SystemVPNManagerProtocol;

// Runs the stored profile's on-demand rules as the system would: it starts the tunnel when a rule
// matches the current path and the tunnel is down, at start-up, after a save, on a path change and
// after an unexpected drop. An explicit stop holds it off until the next start, save or path change.
// After an attempt that failed before connecting, or a start that was refused, the next one waits,
// doubling up to a ceiling. Credentials the server refused are never sent again, nor is a server we
// refused tried again: that holds it off until the next save writes a profile.
class OnDemandController : public QObject
{
    Q_OBJECT
public:
    OnDemandController(SystemVPNManagerProtocol &manager, PathMonitorProtocol &monitor, Clock &clock,
                       QObject *parent = nullptr);
    ~OnDemandController() override;

    void setRetryDelays(std::chrono::milliseconds first, std::chrono::milliseconds ceiling);
    // After `count` attempts in a row failed before connecting on a satisfied path, no further
    // attempt until the next save: credentials the server refused are not sent again and again.
    void setFailureLimit(int count) { m_failureLimit = count; }
    // Whether an explicit stop is holding restarts off.
    bool isSuppressed() const { return m_suppressed; }
    // Whether the failure limit holds attempts off.
    bool isHalted() const { return m_halted; }

private:
    void statusChanged(NEVPNStatus status);
    void evaluateSoon(std::chrono::milliseconds delay = std::chrono::milliseconds::zero());
    void evaluate();
    std::chrono::milliseconds retryDelay() const;

    SystemVPNManagerProtocol &m_manager;
    PathMonitorProtocol &m_monitor;
    std::unique_ptr<ClockTimer> m_evaluation;
    NEVPNStatus m_lastStatus;
    bool m_suppressed = false;
    bool m_profileRefused = false;  // the last attempt failed in a way only a new profile may mend
    int m_failedAttempts = 0;
    int m_failureLimit = 0;  // none
    int m_failuresOnNetwork = 0;
    bool m_halted = false;
    std::chrono::milliseconds m_firstRetry{1000};
    std::chrono::milliseconds m_retryCeiling{60000};
};
