/*
 * Implements the pause and push-notification services. Each real call builds its target and sends
 * it through the owned session without reading the reply, using the gateway's base URL at call
 * time. The push service's pause methods send nothing.
 */
#include "core/api/clients/pause/PauseAPIService.h"

#include "core/api/clients/EndpointCall.h"
#include "core/api/clients/pause/PauseTargetType.h"
#include "core/gateway/GatewayServiceProtocol.h"

PauseAPIService::PauseAPIService(std::unique_ptr<APISession> session, GatewayServiceProtocol &gatewayService)
    : m_session(std::move(session)), m_gatewayService(gatewayService)
{
}

PauseAPIService::~PauseAPIService() = default;

QCoro::Task<> PauseAPIService::pauseRegister(QString accessToken, QString deviceToken, qint64 seconds)
{
    // seconds goes into the PauseRegister case unchanged.
    return performWithoutResponseAt(
        *m_session, m_gatewayService.baseURL(),
        PauseTargetType{PauseTargetType::PauseRegister{std::move(accessToken), std::move(deviceToken), seconds}}.target());
}

QCoro::Task<> PauseAPIService::pauseFree(QString accessToken, QString deviceToken)
{
    return performWithoutResponseAt(
        *m_session, m_gatewayService.baseURL(),
        PauseTargetType{PauseTargetType::PauseFree{std::move(accessToken), std::move(deviceToken)}}.target());
}

PushNotificationAPIService::PushNotificationAPIService(std::unique_ptr<APISession> session,
                                                       GatewayServiceProtocol &gatewayService)
    : m_session(std::move(session)), m_gatewayService(gatewayService)
{
}

PushNotificationAPIService::~PushNotificationAPIService() = default;

QCoro::Task<> PushNotificationAPIService::postDeviceToken(QString deviceToken)
{
    return performWithoutResponseAt(
        *m_session, m_gatewayService.baseURL(),
        PushNotificationTargetType{PushNotificationTargetType::DeviceToken{std::move(deviceToken)}}.target());
}

// Completes at once without sending anything, whatever the arguments; the real pause requests are
// made by PauseAPIService.
QCoro::Task<> PushNotificationAPIService::pauseRegister(QString, QString, qint64)
{
    co_return;
}

// Likewise a no-op that finishes immediately.
QCoro::Task<> PushNotificationAPIService::pauseFree(QString, QString)
{
    co_return;
}
