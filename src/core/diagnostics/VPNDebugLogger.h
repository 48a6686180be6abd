#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QDebug>
#include <QHash>
#include <QList>
#include <QObject>
#include <QVariantMap>
#include <atomic>
#include <exception>
#include <optional>

#include "core/diagnostics/DebugEvent.h"

class Clock;

// The process-wide in-memory log of connection and service events. Recording works from
// any thread; the append itself is always queued to the logger's (main) thread, where
// the list, its signals and the console line live. Only the newest events are kept.
class VPNDebugLogger : public QObject
{
    Q_OBJECT
public:
    static constexpr int maximumEvents = 5000;

    explicit VPNDebugLogger(Clock &clock, QObject *parent = nullptr);

    // The one logger of the process, on the main thread, never destroyed.
    static VPNDebugLogger &shared();

    const QList<DebugEvent> &events() const { return m_events; }
    double connectionStartTime() const { return m_connectionStartTime; }
    double disconnectionStartTime() const { return m_disconnectionStartTime; }
    double lastEventTime() const { return m_lastEventTime; }

    void addEvent(DebugEvent::EventType type, const QString &message, std::optional<double> duration = {});
    void clearLogs();
    QString getFormattedLog() const;
    QString getFormattedLogRelative() const;

    // Recording operations: each builds its message and records one event of a fixed kind.
    void startConnection(const std::optional<QString> &server);
    void logConnectRequest(const QString &url, const QVariantMap &body);
    void logConnectResponse(const QString &url, int statusCode, const QString &response, double duration);
    void logTunnelOpening();
    void logTunnelOpened(double duration);
    void logConnectionSuccess(const QString &server, const QString &ip);
    void logConnectionFailure(const QString &error);
    // Only the URL line is recorded: request headers (the bearer token) never reach the log.
    void logNetworkRequest(const QString &url);
    void logAppActivationPing(const QString &url, bool success, std::optional<int> statusCode, double duration,
                              const std::optional<QString> &error);
    void logRetryAttempt(const QString &url, int retryCount, std::optional<int> statusCode, const QString &error,
                         const QString &decision);
    void logNetworkResponse(const QString &url, int statusCode, const std::optional<QByteArray> &responseData,
                            double duration, const QHash<QString, QString> &headers);
    // Raw values of the system VPN status (NEVPNStatus).
    void logVPNStatusChange(int from, int to);
    void logManualTunnelOpening();
    void startDisconnection(const QString &reason);
    void logManualDisconnection(const QString &initiatedBy);
    void logErrorDisconnection(const std::exception &error, const QString &context);
    void logTimeoutDisconnection(const QString &operation, double timeout, double actualDuration);
    void logCancelDisconnection(const QString &phase);
    void logSuccessfulDisconnection();
    void logForcedDisconnection(const QString &reason);
    void logNoInternetDetected(const QString &currentState, const std::optional<QDateTime> &connectionStartTime,
                               const QString &networkInfo);
    // Any state that can be written to QDebug (case name and payload).
    template <typename State>
    void logUIState(const State &state)
    {
        QString text;
        QDebug(&text).noquote().nospace() << state;
        addEvent(DebugEvent::EventType::logUIState, QStringLiteral("📱 UI state: ") + text);
    }
    void logMessage(const QString &message);
    void logBackgroundPingSessionStart(const QString &reason);
    void logBackgroundPingRequest(int requestNumber, const QString &url, bool success, double duration,
                                  std::optional<int> statusCode);
    void logBackgroundPingSessionStop(const QString &reason, int totalPings, double totalDuration);
    void logAppEnteredBackground(bool vpnConnected);
    void logAppEnteredForeground(bool vpnConnected, double backgroundDuration);
    void startReconnect(const QString &reason);
    void failedToRestartVPNTunel(const QString &reason);
    void logPauseRequest(const QString &mode);
    void logPauseStarted(const QString &server, const QString &mode);
    void logPauseTimerSet(double duration, const QString &mode);
    void logPauseTimerExpired(const QString &mode);
    void logPauseResumeRequest(const QString &server);
    void logPauseResumeSuccess(const QString &server);
    void logPauseResumeFailure(const QString &server, const QString &error);
    void logPauseCancelled(const QString &mode);
    void logPauseStateSaved(const QString &server, const QString &mode);
    void logPauseStateCleared();
    void logAuthError(const QString &message);
    void logWebSocketMessage(const QString &text);
    void logDeviceToken(const QString &message, const QString &token);
    void logSilentPush(const QString &type);
    void logOpenMenuStatusBar();
    void logCloseMenuStatusBar();
    void logStatusBarNotShowed();

signals:
    void eventAppended(const DebugEvent &event);
    // The oldest `count` events were removed to keep the log at its maximum size.
    void eventsDropped(int count);
    void logsCleared();

private:
    double now() const;
    QString clockText(double timestamp) const;
    void append(const DebugEvent &event, bool sinceConnectionStart);

    Clock &m_clock;
    std::atomic<double> m_connectionStartTime{0};
    std::atomic<double> m_disconnectionStartTime{0};
    double m_lastEventTime = 0;
    QList<DebugEvent> m_events;
};
