#pragma once

#include <QDBusConnection>
#include <QMap>
#include <QVariant>
#include <QVariantMap>
#include <chrono>
#include <optional>
#include <stdexcept>

#include <qcorotask.h>

// NetworkManager's connection settings, setting name to its properties (a{sa{sv}}).
using NMSettings = QMap<QString, QVariantMap>;
// A VPN setting's data and secrets (a{ss}).
using NMStringMap = QMap<QString, QString>;

// The names NetworkManager answers to on the system bus.
namespace NetworkManagerDBus {
inline const QString service = QStringLiteral("org.freedesktop.NetworkManager");
inline const QString managerPath = QStringLiteral("/org/freedesktop/NetworkManager");
inline const QString settingsPath = QStringLiteral("/org/freedesktop/NetworkManager/Settings");
inline const QString agentManagerPath = QStringLiteral("/org/freedesktop/NetworkManager/AgentManager");
inline const QString secretAgentPath = QStringLiteral("/org/freedesktop/NetworkManager/SecretAgent");
inline const QString managerInterface = service;
inline const QString settingsInterface = QStringLiteral("org.freedesktop.NetworkManager.Settings");
inline const QString connectionInterface = QStringLiteral("org.freedesktop.NetworkManager.Settings.Connection");
inline const QString activeInterface = QStringLiteral("org.freedesktop.NetworkManager.Connection.Active");
inline const QString vpnConnectionInterface = QStringLiteral("org.freedesktop.NetworkManager.VPN.Connection");
inline const QString agentManagerInterface = QStringLiteral("org.freedesktop.NetworkManager.AgentManager");
inline const QString secretAgentInterface = QStringLiteral("org.freedesktop.NetworkManager.SecretAgent");
inline const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
} // namespace NetworkManagerDBus

// An error answer from NetworkManager, or no answer within the call's time-out.
class NetworkManagerError : public std::runtime_error
{
public:
    NetworkManagerError(QString name, QString message)
        : std::runtime_error(message.toStdString()), m_name(std::move(name)), m_message(std::move(message))
    {
    }
    // The D-Bus error name, e.g. "org.freedesktop.NetworkManager.PermissionDenied".
    QString name() const { return m_name; }
    // NetworkManager's own text, e.g. "Not authorized to control networking."
    QString message() const { return m_message; }

private:
    QString m_name;
    QString m_message;
};

// Calls on NetworkManager's objects over one bus connection, each one bounded by a time-out.
class NetworkManagerBus
{
public:
    NetworkManagerBus(QDBusConnection connection, std::chrono::milliseconds timeout);

    QDBusConnection connection() const { return m_connection; }

    // The reply's arguments. Throws NetworkManagerError for an error answer or none within
    // `timeout` (the bus's own time-out when none is given). Names are plain literals: g++ 12 cannot
    // keep a QStringLiteral alive across a co_await.
    QCoro::Task<QList<QVariant>> call(QString path, QString interface, const char *method, QVariantList arguments = {},
                                      std::optional<std::chrono::milliseconds> timeout = std::nullopt) const;
    // One property of one object; throws as call() does.
    QCoro::Task<QVariant> property(QString path, QString interface, const char *name) const;

    // The settings and string-map types on the wire; once per process, before the first call.
    static void registerTypes();

private:
    QDBusConnection m_connection;
    std::chrono::milliseconds m_timeout;
};
