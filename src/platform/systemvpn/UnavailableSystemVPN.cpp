/*
 * A backend for when no system VPN service exists: each preferences call and each start throws
 * SystemVPNError carrying the reason given at construction, which is logged once as critical; stop
 * does nothing.
 */
#include "platform/systemvpn/UnavailableSystemVPN.h"

#include "platform/log/PlatformLog.h"

UnavailableSystemVPN::UnavailableSystemVPN(QString why, Clock &clock, QObject *parent)
    : SystemVPNManagerProtocol(clock, parent), m_why(std::move(why))
{
    qCCritical(lcPlatform).noquote() << m_why;
}

QCoro::Task<std::optional<VPNProfile>> UnavailableSystemVPN::readPreferences()
{
    throw SystemVPNError(SystemVPNError::Code::loadFailed, m_why);
    // Only makes the function a coroutine; the throw reaches whoever awaits the task.
    co_return std::nullopt;
}

QCoro::Task<> UnavailableSystemVPN::writePreferences(const VPNProfile &)
{
    throw SystemVPNError(SystemVPNError::Code::saveFailed, m_why);
    co_return;
}

QCoro::Task<> UnavailableSystemVPN::erasePreferences()
{
    throw SystemVPNError(SystemVPNError::Code::removeFailed, m_why);
    co_return;
}

void UnavailableSystemVPN::startTunnel(const VPNProfile &)
{
    throw SystemVPNError(SystemVPNError::Code::startRefused, m_why);
}
