/*
 * Declares a value type that holds exactly one of three connection-event payloads in a variant;
 * because the constructor is private, it can only be made through the static factories.
 */
#pragma once

#include <QString>
#include <QVariantMap>
#include <variant>

// A connection event worth reporting; every event also carries "platform".
class AnalyticsEvent
{
public:
    static AnalyticsEvent vpnConnected(const QString &serverName, const QString &country);
    static AnalyticsEvent vpnDisconnected(double durationSeconds);
    static AnalyticsEvent vpnConnectionFailed(const QString &error);

    QString name() const;
    QVariantMap parameters() const;

private:
    struct Connected
    {
        QString serverName;
        QString country;
    };
    struct Disconnected
    {
        // Seconds, as given to vpnDisconnected, reported under duration_seconds.
        double duration;
    };
    struct ConnectionFailed
    {
        QString error;
    };
    using Payload = std::variant<Connected, Disconnected, ConnectionFailed>;

    explicit AnalyticsEvent(Payload payload) : m_payload(std::move(payload)) {}
    Payload m_payload;
};
