#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

#include <qcorotask.h>

class AppContext;
class Clock;
class GatewayServiceProtocol;

// The first network step of every start: the API gateways, then due tokens, then the account
// state when signed in; publishes ready, or an error when no gateway is known at all.
class AppManager : public QObject
{
    Q_OBJECT
public:
    AppManager(AppContext &appContext, Clock &clock, QObject *parent = nullptr);

    bool isReady() const { return m_isReady; }
    const std::optional<QString> &error() const { return m_error; }

    // Starts the start-up task and returns; the task runs on after the caller has gone.
    void fetchGateways();

signals:
    void isReadyChanged();
    void errorChanged();

private:
    // Holds no service across an await: the container's services go with it, whatever is in flight.
    static QCoro::Task<> startUp(QPointer<AppManager> self, GatewayServiceProtocol &gateways);
    void setReady(bool ready);
    void setError(const QString &error);

    AppContext &m_appContext;
    Clock &m_clock;
    bool m_isReady = false;
    std::optional<QString> m_error;
};
