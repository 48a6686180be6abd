#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWebSocketProtocol>

class QWebSocket;
class ServiceSim;

// The user socket "/ws" on the TLS gateways: a frame {"access_token"} authenticates the
// connection (an unknown or expired token is answered with "access_token_expired"); pings are
// answered by QWebSocket itself. Tests send messages, drop connections and refuse opens here.
class SimSocket final : public QObject
{
    Q_OBJECT
public:
    // The instance of `sim`, made on first use.
    static SimSocket &of(ServiceSim &sim);

    // Connections accepted so far, open or not.
    int acceptedCount() const { return int(m_connections.size()); }
    int openCount() const;
    // Every authentication frame received, in order, as sent.
    QStringList authenticationFrames() const { return m_authenticationFrames; }
    // Open connections whose latest authentication frame carried a valid token.
    int authenticatedCount() const;

    // To every open connection, authenticated or not.
    void send(const QJsonObject &message);
    void sendText(const QByteArray &frame);
    void sendBinary(const QByteArray &frame);
    // Closes every open connection with `code`.
    void drop(QWebSocketProtocol::CloseCode code);
    // The next `count` upgrades on "/ws" are refused.
    void refuseOpens(int count);

signals:
    void authenticationReceived(bool valid);

private:
    struct Connection
    {
        QPointer<QWebSocket> socket;
        bool authenticated = false;
    };

    explicit SimSocket(ServiceSim &sim);
    void accept(QWebSocket *socket);
    void receive(QWebSocket *socket, const QString &frame);
    QList<QWebSocket *> openSockets() const;

    ServiceSim &m_sim;
    QList<Connection> m_connections;
    QStringList m_authenticationFrames;
};
