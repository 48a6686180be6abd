#pragma once

#include <QDBusContext>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QObject>
#include <functional>
#include <optional>

#include <qcorotask.h>

#include "platform/networkmanager/NetworkManagerBus.h"

// The user's secret agent for our connection: NetworkManager asks it for the VPN password each time
// the connection comes up (ours or the desktop's activation alike) and it answers from the secret
// store. Registered while the client runs, and again whenever NetworkManager restarts.
class NetworkManagerSecretAgent : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager.SecretAgent")
public:
    // The password of the connection with this uuid; none when it is not ours or none is stored.
    using PasswordLookup = std::function<QCoro::Task<std::optional<QByteArray>>(QString uuid)>;

    static constexpr QStringView identifier = u"com.varnhold.client";

    NetworkManagerSecretAgent(const NetworkManagerBus &bus, PasswordLookup lookup, QObject *parent = nullptr);
    ~NetworkManagerSecretAgent() override;

    bool isRegistered() const { return m_registered; }

signals:
    void registeredChanged(bool registered);

public slots:
    // The agent's D-Bus methods, as NetworkManager calls them.
    NMSettings GetSecrets(const NMSettings &connection, const QDBusObjectPath &path, const QString &setting,
                          const QStringList &hints, uint flags);
    void CancelGetSecrets(const QDBusObjectPath &path, const QString &setting);
    // The password lives in the secret store only: nothing to save or delete here.
    void SaveSecrets(const NMSettings &connection, const QDBusObjectPath &path);
    void DeleteSecrets(const NMSettings &connection, const QDBusObjectPath &path);

private:
    QCoro::Task<> registerWithManager();
    QCoro::Task<> answer(QDBusMessage request, QString uuid);
    void setRegistered(bool registered);

    const NetworkManagerBus &m_bus;
    PasswordLookup m_lookup;
    QDBusServiceWatcher m_watcher;
    bool m_exported = false;
    bool m_registered = false;
};
