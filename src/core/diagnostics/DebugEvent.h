/*
 * Holds one entry of the diagnostic log: when it was recorded, how long after the connection
 * start, its kind, its text and an optional duration. Q_GADGET with Q_ENUM gives the kinds
 * printable names through Qt's meta-object system without making the struct a QObject.
 * Q_DECLARE_METATYPE lets whole events be stored in a QVariant.
 */
#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <optional>

// One entry of the diagnostic log.
struct DebugEvent
{
    Q_GADGET
public:
    // The kinds keep their historical spellings (tunnelManuakOpening, failedToRestartVPNTunel).
    enum class EventType {
        // The kinds take implicit values from 0 in declaration order, so inserting or reordering a
        // name changes the integer of every kind after it.
        connectionStart,
        connectRequest,
        connectResponse,
        tunnelOpening,
        tunnelOpened,
        ipRequest,
        ipResponse,
        connectionSuccess,
        connectionFailure,
        gatewaySwitch,
        networkRequest,
        networkResponse,
        keepAliveRequest,
        vpnStatusChange,
        tunnelManuakOpening,
        disconnectionStart,
        disconnectionManual,
        disconnectionSystemNetwork,
        disconnectionSystemVPN,
        disconnectionError,
        disconnectionTimeout,
        disconnectionCancel,
        disconnectionPause,
        disconnectionSwitch,
        disconnectionAppKill,
        disconnectionLowMemory,
        disconnectionConfigError,
        disconnectionAuthError,
        disconnectionServerError,
        disconnectionNetworkChanged,
        disconnectionSleepMode,
        disconnectionSuccess,
        disconnectionForced,
        refreshTriggered,
        noInternetDetected,
        logUIState,
        logMessage,
        backgroundPingStart,
        backgroundPing,
        backgroundPingStop,
        appEnteredBackground,
        appEnteredForeground,
        startReconnect,
        failedToRestartVPNTunel,
        pauseRequest,
        pauseStarted,
        pauseTimerSet,
        pauseTimerExpired,
        pauseResumeRequest,
        pauseResumeSuccess,
        pauseResumeFailure,
        pauseCancelled,
        pauseStateSaved,
        pauseStateCleared,
        authError,
        webSocketMessage,
        deviceToken,
        silentPushReceived,
        noTokens,
        openMenuStatusBar,
        closeMenuStatusBar,
        statusBarNotShowed,
    };
    // Registers the names, so QDebug and QMetaEnum print a kind as its name rather than its
    // number.
    Q_ENUM(EventType)

    double timestamp = 0;    // seconds since 1970
    double relativeTime = 0; // seconds since the connection start as read at record time
    EventType type = EventType::logMessage;
    QString message;
    // Empty when the event has no measured length; the formatted logs then add no parenthesised
    // time after the message.
    std::optional<double> duration; // seconds

    bool operator==(const DebugEvent &) const = default;
};

Q_DECLARE_METATYPE(DebugEvent)
