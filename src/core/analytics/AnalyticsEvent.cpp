/*
 * Builds the three connection events and turns each into the event name and parameter map that the
 * analytics client logs. The factories wrap one payload struct in the variant, and name() and
 * parameters() dispatch on whichever one it holds.
 */
#include "core/analytics/AnalyticsEvent.h"

#include "core/util/Overloaded.h"

namespace {
// Added under "platform" to the parameters of every event kind.
const QString kPlatform = QStringLiteral("macOS");
} // namespace

AnalyticsEvent AnalyticsEvent::vpnConnected(const QString &serverName, const QString &country)
{
    return AnalyticsEvent(Connected{serverName, country});
}

AnalyticsEvent AnalyticsEvent::vpnDisconnected(double durationSeconds)
{
    return AnalyticsEvent(Disconnected{durationSeconds});
}

AnalyticsEvent AnalyticsEvent::vpnConnectionFailed(const QString &error)
{
    return AnalyticsEvent(ConnectionFailed{error});
}

QString AnalyticsEvent::name() const
{
    return std::visit(Overloaded{
                          [](const Connected &) { return QStringLiteral("vpn_connected"); },
                          [](const Disconnected &) { return QStringLiteral("vpn_disconnected"); },
                          [](const ConnectionFailed &) { return QStringLiteral("vpn_connection_failed"); },
                      },
                      m_payload);
}

// For example, vpnConnected("A", "US") yields server_name A, country US and platform macOS.
QVariantMap AnalyticsEvent::parameters() const
{
    QVariantMap parameters = std::visit(
        Overloaded{
            [](const Connected &e) {
                return QVariantMap{{QStringLiteral("server_name"), e.serverName}, {QStringLiteral("country"), e.country}};
            },
            [](const Disconnected &e) { return QVariantMap{{QStringLiteral("duration_seconds"), e.duration}}; },
            [](const ConnectionFailed &e) { return QVariantMap{{QStringLiteral("error"), e.error}}; },
        },
        m_payload);
    // Inserted after the per-kind map is built, so it is present whatever the payload.
    parameters.insert(QStringLiteral("platform"), kPlatform);
    return parameters;
}
