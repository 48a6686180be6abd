/*
 * Sends method calls and property reads to NetworkManager over the stored connection, as QCoro
 * tasks. call builds the message, awaits the asynchronous reply and turns a D-Bus error reply into
 * NetworkManagerError. property goes through call with the standard Properties.Get and unwraps the
 * variant. The constructor runs registerTypes, so the map types can be marshalled before the first
 * call.
 */
#include "platform/networkmanager/NetworkManagerBus.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusVariant>

#include <qcorodbuspendingcall.h>

NetworkManagerBus::NetworkManagerBus(QDBusConnection connection, std::chrono::milliseconds timeout)
    : m_connection(std::move(connection)), m_timeout(timeout)
{
    registerTypes();
}

void NetworkManagerBus::registerTypes()
{
    // The registration runs in a lambda that initialises a function-local static, so it happens
    // once however many buses are built.
    static const bool registered = [] {
        qDBusRegisterMetaType<NMStringMap>();
        qDBusRegisterMetaType<NMSettings>();
        // the names exported slots use
        qRegisterMetaType<NMStringMap>("NMStringMap");
        qRegisterMetaType<NMSettings>("NMSettings");
        return true;
    }();
    Q_UNUSED(registered);
}

QCoro::Task<QList<QVariant>> NetworkManagerBus::call(QString path, QString interface, const char *method,
                                                     QVariantList arguments,
                                                     std::optional<std::chrono::milliseconds> timeout) const
{
    QDBusMessage request =
        QDBusMessage::createMethodCall(NetworkManagerDBus::service, path, interface, QString::fromLatin1(method));
    request.setArguments(arguments);
    // A time-out given for this call wins over the bus's own. A call with no reply in time comes
    // back as an error message and is thrown below.
    const QDBusPendingCall pending = m_connection.asyncCall(request, int(timeout.value_or(m_timeout).count()));
    const QDBusMessage reply = co_await pending;
    if (reply.type() == QDBusMessage::ErrorMessage)
        throw NetworkManagerError(reply.errorName(), reply.errorMessage());
    co_return reply.arguments();
}

QCoro::Task<QVariant> NetworkManagerBus::property(QString path, QString interface, const char *name) const
{
    const QVariantList arguments{interface, QString::fromLatin1(name)};
    const QList<QVariant> reply = co_await call(std::move(path), NetworkManagerDBus::propertiesInterface, "Get", arguments);
    if (reply.isEmpty())
        throw NetworkManagerError(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                                  QStringLiteral("No value for the property ") + QString::fromLatin1(name));
    co_return reply.first().value<QDBusVariant>().variant();
}
