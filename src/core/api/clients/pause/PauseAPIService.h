/*
 * Declares the pause and push-token service interfaces and their concrete classes, whose method
 * bodies are defined elsewhere. Callers depend on the protocol classes, so tests can swap in other
 * implementations. Each concrete class owns its APISession and keeps a reference to the gateway
 * service.
 */
#pragma once

#include <QString>
#include <memory>

#include <qcorotask.h>

class APISession;
class GatewayServiceProtocol;

// Tells the service that a pause began (with its end time) or ended.
class PauseAPIServiceProtocol
{
public:
    virtual ~PauseAPIServiceProtocol() = default;
    // `seconds`: the pause's end, seconds since 1970.
    virtual QCoro::Task<> pauseRegister(QString accessToken, QString deviceToken, qint64 seconds) = 0;
    virtual QCoro::Task<> pauseFree(QString accessToken, QString deviceToken) = 0;
};

// Implements pauseRegister/pauseFree against a session and gateway it is given at construction.
class PauseAPIService final : public PauseAPIServiceProtocol
{
public:
    // Takes ownership of `session`; `gatewayService` is held by reference and must outlive this
    // object.
    PauseAPIService(std::unique_ptr<APISession> session, GatewayServiceProtocol &gatewayService);
    ~PauseAPIService() override;

    QCoro::Task<> pauseRegister(QString accessToken, QString deviceToken, qint64 seconds) override;
    QCoro::Task<> pauseFree(QString accessToken, QString deviceToken) override;

private:
    // Owned here and released with the service.
    std::unique_ptr<APISession> m_session;
    // Not owned; the caller keeps it alive.
    GatewayServiceProtocol &m_gatewayService;
};

// Registers this device's push token. Its pause operations send nothing.
class PushNotificationAPIServiceProtocol
{
public:
    virtual ~PushNotificationAPIServiceProtocol() = default;
    virtual QCoro::Task<> postDeviceToken(QString deviceToken) = 0;
    virtual QCoro::Task<> pauseRegister(QString accessToken, QString deviceToken, qint64 seconds) = 0;
    virtual QCoro::Task<> pauseFree(QString accessToken, QString deviceToken) = 0;
};

// Same construction and ownership as PauseAPIService, with postDeviceToken added.
class PushNotificationAPIService final : public PushNotificationAPIServiceProtocol
{
public:
    PushNotificationAPIService(std::unique_ptr<APISession> session, GatewayServiceProtocol &gatewayService);
    ~PushNotificationAPIService() override;

    QCoro::Task<> postDeviceToken(QString deviceToken) override;
    QCoro::Task<> pauseRegister(QString accessToken, QString deviceToken, qint64 seconds) override;
    QCoro::Task<> pauseFree(QString accessToken, QString deviceToken) override;

private:
    std::unique_ptr<APISession> m_session;
    GatewayServiceProtocol &m_gatewayService;
};
