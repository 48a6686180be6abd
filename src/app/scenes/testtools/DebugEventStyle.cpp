/*
 * Turns a debug event type into its row's look, a palette colour faded to a fixed opacity for the
 * background and an emoji for the icon, and formats the row's times. shadeOf and emojiOf are
 * separate switches over the same enum, so a new type needs a case in each. A value outside the
 * listed ones falls back to gray at 0.3 and to logMessage's icon. Colours are looked up in the
 * application palette by role name on every call.
 */
#include "app/scenes/testtools/DebugEventStyle.h"

#include <QDateTime>
#include <cmath>

#include "core/diagnostics/DiagnosticText.h"
#include "resources/assets/Palette.h"

using Type = DebugEvent::EventType;

namespace DebugEventStyle {

namespace {
// A panel colour plus the alpha applied to it; the opacities in the table below run from 0.2 to
// 0.4.
struct Shade
{
    PanelColor color;
    double opacity;
};

// Types are grouped by colour and strength, and the same colour at a higher opacity gives a
// stronger fill; for example, disconnectionAppKill gets red at 0.4 while disconnectionSystemVPN
// gets red at 0.2.
Shade shadeOf(Type type)
{
    using enum PanelColor;
    switch (type) {
    case Type::connectionStart:
    case Type::disconnectionManual:
        return {blue, 0.2};
    case Type::connectRequest:
    case Type::ipRequest:
    case Type::disconnectionStart:
        return {orange, 0.2};
    case Type::connectResponse:
    case Type::ipResponse:
        return {purple, 0.2};
    case Type::tunnelOpening:
    case Type::tunnelManuakOpening:
    case Type::disconnectionPause:
        return {yellow, 0.2};
    case Type::tunnelOpened:
        return {green, 0.2};
    case Type::connectionSuccess:
    case Type::pauseResumeSuccess:
    case Type::authError:
    case Type::webSocketMessage:
        // Green at 0.3, stronger than tunnelOpened's 0.2 and disconnectionSuccess's 0.25.
        return {green, 0.3};
    case Type::connectionFailure:
    case Type::disconnectionError:
    case Type::pauseResumeFailure:
    case Type::pauseCancelled:
        return {red, 0.3};
    case Type::gatewaySwitch:
    case Type::disconnectionSwitch:
        return {indigo, 0.2};
    case Type::networkRequest:
    case Type::keepAliveRequest:
        return {cyan, 0.2};
    case Type::networkResponse:
        return {mint, 0.2};
    case Type::vpnStatusChange:
        return {teal, 0.2};
    // Red comes at three strengths: 0.2 for disconnectionSystemVPN, 0.25 for this group and 0.4
    // for disconnectionAppKill's group.
    case Type::disconnectionSystemNetwork:
    case Type::disconnectionLowMemory:
    case Type::disconnectionServerError:
    case Type::closeMenuStatusBar:
    case Type::statusBarNotShowed:
        return {red, 0.25};
    case Type::disconnectionSystemVPN:
        return {red, 0.2};
    case Type::disconnectionTimeout:
    case Type::noInternetDetected:
    case Type::logUIState:
    case Type::backgroundPingStart:
    case Type::backgroundPing:
    case Type::backgroundPingStop:
    case Type::appEnteredBackground:
    case Type::appEnteredForeground:
    case Type::startReconnect:
    case Type::failedToRestartVPNTunel:
    case Type::pauseRequest:
    case Type::pauseTimerExpired:
    case Type::silentPushReceived:
        // The largest group: thirteen types share orange at 0.3.
        return {orange, 0.3};
    case Type::disconnectionCancel:
    case Type::logMessage:
    case Type::pauseStateCleared:
    case Type::deviceToken:
    case Type::noTokens:
        return {gray, 0.3};
    case Type::disconnectionAppKill:
    case Type::disconnectionForced:
    case Type::refreshTriggered:
        return {red, 0.4};
    case Type::disconnectionConfigError:
        return {orange, 0.25};
    case Type::disconnectionAuthError:
        return {purple, 0.25};
    case Type::disconnectionNetworkChanged:
        return {blue, 0.25};
    case Type::disconnectionSleepMode:
        return {gray, 0.25};
    case Type::disconnectionSuccess:
    case Type::openMenuStatusBar:
        return {green, 0.25};
    case Type::pauseStarted:
        return {yellow, 0.3};
    case Type::pauseTimerSet:
    case Type::pauseResumeRequest:
        return {blue, 0.3};
    case Type::pauseStateSaved:
        return {purple, 0.3};
    }
    // Reached only for a value no case names, and it matches the logMessage shade.
    return {gray, 0.3};
}

// Returns UTF-8 literals, which iconForEventType turns into a QString, so the source must stay
// UTF-8.
const char *emojiOf(Type type)
{
    switch (type) {
    case Type::connectionStart: return "🚀";
    case Type::connectRequest: return "📤";
    case Type::connectResponse: return "📥";
    case Type::tunnelOpening: return "🔧";
    case Type::tunnelOpened: return "🔓";
    case Type::ipRequest: return "🌐";
    case Type::ipResponse: return "📍";
    case Type::connectionSuccess: return "✅";
    case Type::connectionFailure: return "❌";
    case Type::gatewaySwitch:
    case Type::disconnectionSwitch: return "🔀";
    case Type::networkRequest: return "📡";
    case Type::networkResponse: return "📨";
    case Type::keepAliveRequest: return "💓";
    case Type::vpnStatusChange: return "🔄";
    case Type::tunnelManuakOpening: return "🛠️";
    case Type::disconnectionStart: return "🔌";
    case Type::disconnectionManual: return "👆";
    case Type::disconnectionSystemNetwork:
    case Type::disconnectionNetworkChanged: return "📶";
    case Type::disconnectionSystemVPN: return "🖥️";
    case Type::disconnectionError:
    case Type::pauseResumeFailure: return "⚠️";
    case Type::disconnectionTimeout: return "⏱️";
    case Type::disconnectionCancel: return "🚫";
    case Type::disconnectionPause:
    case Type::pauseRequest:
    case Type::pauseStarted: return "⏸️";
    case Type::disconnectionAppKill: return "💀";
    case Type::disconnectionLowMemory: return "🧠";
    case Type::disconnectionConfigError: return "⚙️";
    case Type::disconnectionAuthError:
    case Type::authError: return "🔐";
    case Type::disconnectionServerError: return "🔥";
    case Type::disconnectionSleepMode: return "😴";
    case Type::disconnectionSuccess: return "👋";
    case Type::disconnectionForced: return "⛔";
    // refreshTriggered and startReconnect share an icon but not a shade: red at 0.4 against orange
    // at 0.3.
    case Type::refreshTriggered:
    case Type::startReconnect: return "🔁";
    case Type::noInternetDetected: return "📵";
    case Type::logUIState: return "📱";
    case Type::logMessage: return "💬";
    case Type::backgroundPingStart:
    case Type::backgroundPing:
    case Type::backgroundPingStop: return "🏓";
    case Type::appEnteredBackground: return "🌙";
    case Type::appEnteredForeground: return "☀️";
    case Type::failedToRestartVPNTunel: return "🧯";
    case Type::pauseTimerSet: return "⏲️";
    case Type::pauseTimerExpired: return "⏰";
    case Type::pauseResumeRequest:
    case Type::pauseResumeSuccess: return "▶️";
    case Type::pauseCancelled: return "⏹️";
    case Type::pauseStateSaved: return "💾";
    case Type::pauseStateCleared: return "🧹";
    case Type::webSocketMessage: return "🔔";
    case Type::deviceToken: return "🏷️";
    case Type::silentPushReceived: return "🔕";
    case Type::noTokens: return "🎫";
    case Type::openMenuStatusBar: return "📂";
    case Type::closeMenuStatusBar: return "📁";
    case Type::statusBarNotShowed: return "👻";
    }
    // The fallback for unnamed values, the same icon as logMessage.
    return "💬";
}
// The palette role of a panel colour.
QString role(PanelColor name)
{
    // Each colour maps to a role named "debug" followed by the capitalised colour name.
    switch (name) {
    case PanelColor::blue: return QStringLiteral("debugBlue");
    case PanelColor::orange: return QStringLiteral("debugOrange");
    case PanelColor::purple: return QStringLiteral("debugPurple");
    case PanelColor::yellow: return QStringLiteral("debugYellow");
    case PanelColor::green: return QStringLiteral("debugGreen");
    case PanelColor::red: return QStringLiteral("debugRed");
    case PanelColor::indigo: return QStringLiteral("debugIndigo");
    case PanelColor::cyan: return QStringLiteral("debugCyan");
    case PanelColor::mint: return QStringLiteral("debugMint");
    case PanelColor::teal: return QStringLiteral("debugTeal");
    // gray breaks out to the shared return below, which also serves any unnamed value.
    case PanelColor::gray: break;
    }
    return QStringLiteral("debugGray");
}

} // namespace

QColor color(PanelColor name)
{
    // Resolved in the application palette on each call; nothing is cached here.
    return Palette::application().screenColor(role(name));
}

QColor backgroundColorForEventType(DebugEvent::EventType type)
{
    const Shade shade = shadeOf(type);
    QColor faded = color(shade.color);
    // Only the alpha changes, so a shade of {red, 0.4} keeps the palette's red with alpha 0.4.
    faded.setAlphaF(float(shade.opacity));
    return faded;
}

QString iconForEventType(DebugEvent::EventType type)
{
    return QString::fromUtf8(emojiOf(type));
}

QString formatRelativeTime(double seconds)
{
    // Relative times and durations share this format; the data role adds the leading plus only for
    // relative time.
    return DiagnosticText::formatTime(seconds);
}

QString wallClockTime(double timestamp)
{
    // timestamp is in seconds since the epoch; multiplying by 1000 and calling llround gives whole
    // milliseconds, rounding halves away from zero. For example, 0.0015 s becomes 2 ms, so the
    // shown time ends in .002.
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(timestamp * 1000)))
        .toLocalTime()
        .toString(QStringLiteral("HH:mm:ss.zzz"));
}

} // namespace DebugEventStyle
