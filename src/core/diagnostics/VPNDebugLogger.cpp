/*
 * Records connection and service events for the whole process. Each log or start method builds its
 * message text, often with DiagnosticText, and hands it to addEvent. addEvent stamps the event
 * with the injected Clock and queues append on the logger's thread, where append trims the list,
 * stores the event, emits the signals and prints a console line. startConnection and
 * startDisconnection store the atomic start times that later calls measure elapsed time from, so
 * each must come first in its connection or disconnection. The two formatting methods render the
 * stored list as text.
 */
#include "core/diagnostics/VPNDebugLogger.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QThread>

#include "foundation/clock/Clock.h"
#include "core/diagnostics/DiagnosticText.h"
#include "platform/systemvpn/NEVPNStatus.h"

// Console lines go out at info level under this category, so Qt logging rules can silence them.
Q_LOGGING_CATEGORY(lcDiagnostics, "varnhold.diagnostics")

using Type = DebugEvent::EventType;

namespace {

// Fixed text for the Network line of the manual and timeout disconnection messages; no network
// state is read.
const QString kNetworkPlaceholder = QStringLiteral("macOS Network - detailed info needed");

QString time(double seconds)
{
    return DiagnosticText::formatTime(seconds);
}

QString vpnState(bool connected)
{
    return connected ? QStringLiteral("VPN Connected") : QStringLiteral("VPN Disconnected");
}

} // namespace

VPNDebugLogger::VPNDebugLogger(Clock &clock, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
{
}

VPNDebugLogger &VPNDebugLogger::shared()
{
    // The static is initialised once, even under concurrent first calls. The logger moves to the
    // application's thread only if a QCoreApplication exists at that first call. Otherwise it
    // stays on the calling thread, and queued appends run on that thread's event loop.
    static VPNDebugLogger *const logger = [] {
        auto *created = new VPNDebugLogger(Clock::system());
        if (QCoreApplication *app = QCoreApplication::instance())
            created->moveToThread(app->thread());
        return created;
    }();
    return *logger;
}

double VPNDebugLogger::now() const
{
    // Milliseconds since 1970 become fractional seconds: 1500 ms gives 1.5.
    return double(m_clock.now().toMSecsSinceEpoch()) / 1000.0;
}

QString VPNDebugLogger::clockText(double timestamp) const
{
    // Local wall-clock time to the millisecond; the cast drops any sub-millisecond fraction.
    return QDateTime::fromMSecsSinceEpoch(qint64(timestamp * 1000)).toLocalTime().toString(QStringLiteral("HH:mm:ss.zzz"));
}

void VPNDebugLogger::addEvent(DebugEvent::EventType type, const QString &message, std::optional<double> duration)
{
    // Time and start are read on the calling thread, so the event carries the moment it was
    // recorded, not the moment the queued append runs. The start is loaded once, so the relative
    // time and the console flag agree even if startConnection runs concurrently.
    const double timestamp = now();
    const double connectionStart = m_connectionStartTime;
    const DebugEvent event{timestamp, timestamp - connectionStart, type, message, duration};
    // before any connection start the relative time is the time since 1970: the console says none
    const bool sinceConnectionStart = connectionStart != 0;
    // The call is queued even on the logger's own thread. The list, signals and console line
    // change only when that thread's event loop handles it, so events() does not show the event
    // right away.
    QMetaObject::invokeMethod(this, [this, event, sinceConnectionStart] { append(event, sinceConnectionStart); },
                              Qt::QueuedConnection);
}

void VPNDebugLogger::append(const DebugEvent &event, bool sinceConnectionStart)
{
    // Keeps at most maximumEvents after the append. At 5000 events the excess is 1, so the oldest
    // is removed, and eventsDropped(1) is emitted before eventAppended.
    if (m_events.size() >= maximumEvents) {
        const int excess = int(m_events.size()) - maximumEvents + 1;
        m_events.remove(0, excess);
        emit eventsDropped(excess);
    }
    m_events.append(event);
    m_lastEventTime = event.timestamp;
    emit eventAppended(event);
    // Before any connection start the console line shows only the clock time; afterwards it adds a
    // suffix such as " | +250ms".
    const QString relative = sinceConnectionStart ? QStringLiteral(" | +") + time(event.relativeTime) : QString();
    qCInfo(lcDiagnostics).noquote() << QStringLiteral("[VPNDebugLogger] [") + clockText(event.timestamp) + relative
            + QStringLiteral("] ") + event.message;
}

void VPNDebugLogger::clearLogs()
{
    // Start times and the last event time are kept, so events recorded after a clear still measure
    // from the earlier connection start.
    m_events.clear();
    emit logsCleared();
}

QString VPNDebugLogger::getFormattedLog() const
{
    // Reads the list directly, so it contains only events whose queued append has already run.
    // Each entry looks like "[14:03:07.120 | +250ms] message (250ms)", with a blank line between
    // entries.
    QStringList entries;
    for (const DebugEvent &event : m_events) {
        QString entry = QStringLiteral("[") + clockText(event.timestamp) + QStringLiteral(" | +")
                + time(event.relativeTime) + QStringLiteral("] ") + event.message;
        if (event.duration)
            entry += QStringLiteral(" (") + time(*event.duration) + QLatin1Char(')');
        entries.append(entry);
    }
    return entries.join(QStringLiteral("\n\n"));
}

QString VPNDebugLogger::getFormattedLogRelative() const
{
    // Same layout without the clock time: "[250ms] message (250ms)".
    QStringList entries;
    for (const DebugEvent &event : m_events) {
        QString entry = QStringLiteral("[") + time(event.relativeTime) + QStringLiteral("] ") + event.message;
        if (event.duration)
            entry += QStringLiteral(" (") + time(*event.duration) + QLatin1Char(')');
        entries.append(entry);
    }
    return entries.join(QStringLiteral("\n\n"));
}

void VPNDebugLogger::startConnection(const std::optional<QString> &server)
{
    const double start = now();
    // Both times are set before addEvent, so the connectionStart event itself has a relative time
    // near zero and its console line gets the relative suffix.
    m_connectionStartTime = start;
    m_lastEventTime = start;
    qCInfo(lcDiagnostics).noquote() << QStringLiteral("[VPNDebugLogger] Starting connection at ") + clockText(start);
    // Without a server the text reads "Starting connection to fastest server".
    addEvent(Type::connectionStart,
             QStringLiteral("🚀 Starting connection to ") + server.value_or(QStringLiteral("fastest server")));
}

void VPNDebugLogger::logConnectRequest(const QString &url, const QVariantMap &body)
{
    // The body's "  key: value" lines follow the URL line.
    addEvent(Type::connectRequest, QStringLiteral("📤 Connect request to ") + url + QLatin1Char('\n')
                                       + DiagnosticText::formatRequestBody(body));
}

void VPNDebugLogger::logConnectResponse(const QString &, int statusCode, const QString &response, double duration)
{
    // With status 200 and 0.25 s the text starts "📥 Connect response (200) in 250ms". The duration
    // is also attached, so the formatted logs repeat it in parentheses.
    addEvent(Type::connectResponse,
             QStringLiteral("📥 Connect response (%1) in ").arg(statusCode) + time(duration)
                 + QStringLiteral("\nResponse: ") + response + QLatin1Char(')'),
             duration);
}

void VPNDebugLogger::logTunnelOpening()
{
    addEvent(Type::tunnelOpening, QStringLiteral("🔧 Opening VPN tunnel..."));
}

void VPNDebugLogger::logTunnelOpened(double duration)
{
    addEvent(Type::tunnelOpened, QStringLiteral("✅ VPN tunnel opened in ") + time(duration), duration);
}

void VPNDebugLogger::logConnectionSuccess(const QString &server, const QString &ip)
{
    // Total is measured from the last startConnection; the same value goes in the text and as the
    // event duration.
    const double total = now() - m_connectionStartTime;
    addEvent(Type::connectionSuccess,
             QStringLiteral("🎉 Connection successful!\nServer: ") + server + QStringLiteral("\nIP: ") + ip
                 + QStringLiteral("\nTotal time: ") + time(total),
             total);
}

void VPNDebugLogger::logConnectionFailure(const QString &error)
{
    const double total = now() - m_connectionStartTime;
    addEvent(Type::connectionFailure,
             QStringLiteral("❌ Connection failed: ") + error + QStringLiteral("\nTotal time: ") + time(total), total);
}

void VPNDebugLogger::logNetworkRequest(const QString &url)
{
    addEvent(Type::networkRequest, QStringLiteral("🌐 Network Request\nURL: ") + url);
}

void VPNDebugLogger::logAppActivationPing(const QString &url, bool success, std::optional<int> statusCode,
                                          double duration, const std::optional<QString> &error)
{
    // Recorded under the networkRequest kind. Status and error are added only when present:
    // success, 0.12 s and status 200 give "...Response time: 120ms (Status: 200)".
    QString message = (success ? QStringLiteral("✅") : QStringLiteral("❌"))
            + QStringLiteral(" App Activation Ping\nURL: ") + url + QStringLiteral("\nResponse time: ") + time(duration);
    if (statusCode)
        message += QStringLiteral(" (Status: %1)").arg(*statusCode);
    if (error)
        message += QStringLiteral(" - ") + *error;
    addEvent(Type::networkRequest, message, duration);
}

void VPNDebugLogger::logRetryAttempt(const QString &url, int retryCount, std::optional<int> statusCode,
                                     const QString &error, const QString &decision)
{
    // No duration is attached. Retry 2 with no status reads "🔄 RETRY #2 ❓ <url> - <error> →
    // <decision>".
    addEvent(Type::networkRequest, QStringLiteral("🔄 RETRY #%1 ").arg(retryCount)
                                       + DiagnosticText::statusIcon(statusCode) + QLatin1Char(' ') + url
                                       + QStringLiteral(" - ") + error + QStringLiteral(" → ") + decision);
}

void VPNDebugLogger::logNetworkResponse(const QString &url, int statusCode, const std::optional<QByteArray> &responseData,
                                        double duration, const QHash<QString, QString> &headers)
{
    // Only 2xx counts as success. The X-Dc-Id lookup is an exact, case-sensitive QHash key, so any
    // other spelling shows "Not provided". Absent data reports 0 bytes.
    const bool success = statusCode >= 200 && statusCode <= 299;
    const QString dataCentre = headers.value(QStringLiteral("X-Dc-Id"), QStringLiteral("Not provided"));
    addEvent(Type::networkResponse,
             (success ? QStringLiteral("✅") : QStringLiteral("❌"))
                 + QStringLiteral(" Network Response (%1)\nURL: ").arg(statusCode) + url
                 + QStringLiteral("\nX-Dc-Id: ") + dataCentre
                 + QStringLiteral("\nResponse Size: %1 bytes\nDuration: ").arg(responseData ? responseData->size() : 0)
                 + time(duration),
             duration);
}

void VPNDebugLogger::logVPNStatusChange(int from, int to)
{
    // The raw integers are cast to NEVPNStatus, and each is shown by its description text.
    addEvent(Type::vpnStatusChange, QStringLiteral("📊 VPN Status: ") + description(NEVPNStatus(from))
                                        + QStringLiteral(" → ") + description(NEVPNStatus(to)));
}

void VPNDebugLogger::logManualTunnelOpening()
{
    addEvent(Type::tunnelManuakOpening, QStringLiteral("🔧 Opening Manual VPN tunnel..."));
}

void VPNDebugLogger::startDisconnection(const QString &reason)
{
    // Stored for logSuccessfulDisconnection, which measures from it.
    m_disconnectionStartTime = now();
    addEvent(Type::disconnectionStart, QStringLiteral("🛑 Starting disconnection: ") + reason);
}

void VPNDebugLogger::logManualDisconnection(const QString &initiatedBy)
{
    // Reads the DMI file and the process statm file synchronously on the calling thread each time.
    addEvent(Type::disconnectionManual, QStringLiteral("👤 Manual disconnection initiated by: ") + initiatedBy
                                            + QStringLiteral("\nDevice: ") + DiagnosticText::deviceInfo()
                                            + QStringLiteral("\nNetwork: ") + kNetworkPlaceholder
                                            + QStringLiteral("\nMemory: ") + DiagnosticText::memoryInfo());
}

void VPNDebugLogger::logErrorDisconnection(const std::exception &error, const QString &context)
{
    // what() is decoded as UTF-8 and followed by the domain and code from detailedErrorInfo.
    addEvent(Type::disconnectionError, QStringLiteral("❌ Error disconnection: ") + QString::fromUtf8(error.what())
                                           + QStringLiteral("\nContext: ") + context
                                           + QStringLiteral("\nError Details: ") + DiagnosticText::detailedErrorInfo(error)
                                           + QStringLiteral("\nSystem: ") + DiagnosticText::systemInfo());
}

void VPNDebugLogger::logTimeoutDisconnection(const QString &operation, double timeout, double actualDuration)
{
    // Both times appear only in the text; no event duration is attached.
    addEvent(Type::disconnectionTimeout, QStringLiteral("⏱️ Timeout disconnection\nOperation: ") + operation
                                             + QStringLiteral("\nExpected timeout: ") + time(timeout)
                                             + QStringLiteral("\nActual duration: ") + time(actualDuration)
                                             + QStringLiteral("\nNetwork: ") + kNetworkPlaceholder);
}

void VPNDebugLogger::logCancelDisconnection(const QString &phase)
{
    // Measured from the connection start, not the disconnection start.
    const double elapsed = now() - m_connectionStartTime;
    addEvent(Type::disconnectionCancel,
             QStringLiteral("🚫 Connection cancelled by user\nPhase: ") + phase + QStringLiteral("\nDuration: ")
                 + time(elapsed),
             elapsed);
}

void VPNDebugLogger::logSuccessfulDisconnection()
{
    // Measured from the last startDisconnection.
    const double elapsed = now() - m_disconnectionStartTime;
    addEvent(Type::disconnectionSuccess,
             QStringLiteral("✅ Disconnection completed successfully\nDisconnection time: ") + time(elapsed), elapsed);
}

void VPNDebugLogger::logForcedDisconnection(const QString &reason)
{
    addEvent(Type::disconnectionForced, QStringLiteral("🚨 Forced disconnection by system\nReason: ") + reason
                                            + QStringLiteral("\nSystem: ") + DiagnosticText::systemInfo());
}

void VPNDebugLogger::logNoInternetDetected(const QString &currentState, const std::optional<QDateTime> &connectionStartTime,
                                           const QString &networkInfo)
{
    // Uses the caller's start time, not the logger's. An absent start gives "No active
    // connection", and an empty networkInfo is shown as "Standard network check".
    const QString since = connectionStartTime
            ? QStringLiteral("Time since connection start: ")
                + time(now() - double(connectionStartTime->toMSecsSinceEpoch()) / 1000.0)
            : QStringLiteral("No active connection");
    addEvent(Type::noInternetDetected,
             QStringLiteral("🌐 No Internet Connection Detected\nCurrent VPN State: ") + currentState
                 + QLatin1Char('\n') + since + QStringLiteral("\nNetwork Info: ")
                 + (networkInfo.isEmpty() ? QStringLiteral("Standard network check") : networkInfo)
                 + QStringLiteral("\nDevice: ") + DiagnosticText::deviceInfo());
}

void VPNDebugLogger::logMessage(const QString &message)
{
    addEvent(Type::logMessage, message);
}

void VPNDebugLogger::logBackgroundPingSessionStart(const QString &reason)
{
    addEvent(Type::backgroundPingStart, QStringLiteral("🏓 Background ping session started: ") + reason);
}

void VPNDebugLogger::logBackgroundPingRequest(int requestNumber, const QString &url, bool success, double duration,
                                              std::optional<int> statusCode)
{
    // Request 3 succeeding in 0.08 s with status 200 reads "✅ Background Ping #3", then the URL
    // and "Response time: 80ms (Status: 200)".
    QString message = (success ? QStringLiteral("✅") : QStringLiteral("❌"))
            + QStringLiteral(" Background Ping #%1\nURL: ").arg(requestNumber) + url
            + QStringLiteral("\nResponse time: ") + time(duration);
    if (statusCode)
        message += QStringLiteral(" (Status: %1)").arg(*statusCode);
    addEvent(Type::backgroundPing, message, duration);
}

void VPNDebugLogger::logBackgroundPingSessionStop(const QString &reason, int totalPings, double totalDuration)
{
    // The session length is attached as the event duration as well as printed.
    addEvent(Type::backgroundPingStop,
             QStringLiteral("🛑 Background ping session stopped\nReason: ") + reason
                 + QStringLiteral("\nTotal pings: %1\nSession duration: ").arg(totalPings) + time(totalDuration),
             totalDuration);
}

void VPNDebugLogger::logAppEnteredBackground(bool vpnConnected)
{
    addEvent(Type::appEnteredBackground,
             QStringLiteral("📱➡️🌙 App entered background (") + vpnState(vpnConnected) + QLatin1Char(')'));
}

void VPNDebugLogger::logAppEnteredForeground(bool vpnConnected, double backgroundDuration)
{
    // The background length goes both in the text and in the event duration.
    addEvent(Type::appEnteredForeground,
             QStringLiteral("📱➡️☀️ App entered foreground (") + vpnState(vpnConnected)
                 + QStringLiteral(")\nBackground duration: ") + time(backgroundDuration),
             backgroundDuration);
}

void VPNDebugLogger::startReconnect(const QString &reason)
{
    addEvent(Type::startReconnect, QStringLiteral("🙀 Start reconnect: ") + reason);
}

void VPNDebugLogger::failedToRestartVPNTunel(const QString &reason)
{
    addEvent(Type::failedToRestartVPNTunel, QStringLiteral("👀 Failed to restart tunnel: ") + reason);
}

void VPNDebugLogger::logPauseRequest(const QString &mode)
{
    addEvent(Type::pauseRequest, QStringLiteral("⏸️ Pause request received: ") + mode);
}

void VPNDebugLogger::logPauseStarted(const QString &server, const QString &mode)
{
    addEvent(Type::pauseStarted, QStringLiteral("⏸️ VPN paused for ") + mode + QStringLiteral(" on server: ") + server);
}

void VPNDebugLogger::logPauseTimerSet(double duration, const QString &mode)
{
    addEvent(Type::pauseTimerSet,
             QStringLiteral("⏰ Pause timer set for ") + mode + QStringLiteral(" (") + time(duration) + QLatin1Char(')'));
}

void VPNDebugLogger::logPauseTimerExpired(const QString &mode)
{
    addEvent(Type::pauseTimerExpired, QStringLiteral("⏰ Pause timer expired for ") + mode);
}

void VPNDebugLogger::logPauseResumeRequest(const QString &server)
{
    addEvent(Type::pauseResumeRequest, QStringLiteral("▶️ Resume request for server: ") + server);
}

void VPNDebugLogger::logPauseResumeSuccess(const QString &server)
{
    addEvent(Type::pauseResumeSuccess, QStringLiteral("✅ VPN resumed successfully on server: ") + server);
}

void VPNDebugLogger::logPauseResumeFailure(const QString &server, const QString &error)
{
    addEvent(Type::pauseResumeFailure,
             QStringLiteral("❌ Failed to resume VPN on server: ") + server + QStringLiteral(", error: ") + error);
}

void VPNDebugLogger::logPauseCancelled(const QString &mode)
{
    addEvent(Type::pauseCancelled, QStringLiteral("🚫 Pause cancelled for ") + mode);
}

void VPNDebugLogger::logPauseStateSaved(const QString &server, const QString &mode)
{
    addEvent(Type::pauseStateSaved,
             QStringLiteral("💾 Pause state saved for server: ") + server + QStringLiteral(", mode: ") + mode);
}

void VPNDebugLogger::logPauseStateCleared()
{
    addEvent(Type::pauseStateCleared, QStringLiteral("🗑️ Pause state cleared"));
}

void VPNDebugLogger::logAuthError(const QString &message)
{
    // The message is stored as given, with no prefix.
    addEvent(Type::authError, message);
}

void VPNDebugLogger::logWebSocketMessage(const QString &text)
{
    addEvent(Type::webSocketMessage, QStringLiteral("WebSocket: ") + text);
}

void VPNDebugLogger::logDeviceToken(const QString &message, const QString &token)
{
    // The token is written verbatim after the message and a space.
    addEvent(Type::deviceToken, message + QLatin1Char(' ') + token);
}

void VPNDebugLogger::logSilentPush(const QString &type)
{
    addEvent(Type::silentPushReceived, QStringLiteral("📳 Silent push received. ") + type);
}

void VPNDebugLogger::logOpenMenuStatusBar()
{
    // The three status bar events carry fixed texts and no duration.
    addEvent(Type::openMenuStatusBar, QStringLiteral("Menu status bar OPENED"));
}

void VPNDebugLogger::logCloseMenuStatusBar()
{
    addEvent(Type::closeMenuStatusBar, QStringLiteral("Menu status bar CLOSED"));
}

void VPNDebugLogger::logStatusBarNotShowed()
{
    addEvent(Type::statusBarNotShowed, QStringLiteral("Could not configure menu status bar"));
}
