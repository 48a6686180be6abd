/*
 * Holds the rules every backend shares. The three preferences calls await a backend coroutine
 * through watched() on the clock's container. Each updates the manager's copies only if the
 * manager still exists afterwards. The tunnel calls check the stored profile and the status before
 * handing off to startTunnel or stopTunnel. Every status change except restoreState goes through
 * setStatus, which queues statusDidChange, so observers run on a later event-loop turn and never
 * inside these calls.
 */
#include "platform/systemvpn/SystemVPNManagerProtocol.h"

#include <QPointer>

#include "foundation/clock/Clock.h"

namespace {
// A manager destroyed during a preferences call fails that call: its caller must not go on
// as if the call had worked, on objects that may be gone with it. When its container went, the
// caller went too, and the call ends with ContainerGone.
[[noreturn]] void throwClosed(SystemVPNError::Code code)
{
    throw SystemVPNError(code, QStringLiteral("The VPN preferences were closed"));
}
} // namespace

QCoro::Task<> SystemVPNManagerProtocol::loadFromPreferences()
{
    // QPointer turns null if the manager is destroyed while the coroutine is suspended, so the
    // check after the await keeps it from writing to freed members.
    QPointer self(this);
    std::optional<VPNProfile> stored = co_await watched(m_clock.container(), readPreferences());
    if (!self)
        throwClosed(SystemVPNError::Code::loadFailed);
    m_stored = stored;
    // With nothing stored, any unsaved in-memory edits are replaced by the defaults.
    m_profile = stored.value_or(VPNProfile{});
}

QCoro::Task<> SystemVPNManagerProtocol::saveToPreferences()
{
    QPointer self(this);
    // Copied before the await, so edits made to profile() while the write runs are not recorded as
    // stored: m_stored always equals what was written.
    const VPNProfile saving = m_profile;
    co_await watched(m_clock.container(), writePreferences(saving));
    if (!self)
        throwClosed(SystemVPNError::Code::saveFailed);
    m_stored = saving;
    // Only the first save after none was stored moves invalid to disconnected, which is what lets
    // startVPNTunnel run; other statuses are left alone.
    if (m_status == NEVPNStatus::invalid)
        setStatus(NEVPNStatus::disconnected);
    emit preferencesChanged();
}

QCoro::Task<> SystemVPNManagerProtocol::removeFromPreferences()
{
    QPointer self(this);
    co_await watched(m_clock.container(), erasePreferences());
    if (!self)
        throwClosed(SystemVPNError::Code::removeFailed);
    m_stored.reset();
    // invalid whatever the status was, and with no connected date, since setStatus defaults it to
    // none.
    setStatus(NEVPNStatus::invalid);
    emit preferencesChanged();
}

void SystemVPNManagerProtocol::startVPNTunnel()
{
    // Checks the stored profile, not profile(): unsaved edits never reach the tunnel.
    if (!m_stored || !m_stored->isEnabled || !m_stored->protocolConfiguration)
        throw SystemVPNError(SystemVPNError::Code::configurationInvalid,
                             QStringLiteral("The VPN configuration is invalid"));
    if (m_status != NEVPNStatus::disconnected)
        throw SystemVPNError(SystemVPNError::Code::startRefused,
                             QStringLiteral("The VPN connection is busy (%1)").arg(description(m_status)));
    // startRequested and the cleared error happen before startTunnel; if the backend throws, both
    // have taken effect but the status stays disconnected.
    emit startRequested();
    m_lastDisconnectError.reset();
    startTunnel(*m_stored);
    setStatus(NEVPNStatus::connecting);
}

void SystemVPNManagerProtocol::stopVPNTunnel()
{
    // Emitted even when there is nothing to stop.
    emit stopRequested();
    if (m_status == NEVPNStatus::invalid || m_status == NEVPNStatus::disconnected
        || m_status == NEVPNStatus::disconnecting)
        return;
    stopTunnel();
    // The connected date is carried into disconnecting; from connecting it is already none.
    setStatus(NEVPNStatus::disconnecting, m_connectedDate);
}

void SystemVPNManagerProtocol::restoreState(std::optional<VPNProfile> stored, NEVPNStatus status,
                                            std::optional<QDateTime> connectedDate)
{
    m_stored = std::move(stored);
    // Written directly: no signal is queued and any last disconnect error is kept.
    m_status = status;
    m_connectedDate = std::move(connectedDate);
}

void SystemVPNManagerProtocol::setStatus(NEVPNStatus status, std::optional<QDateTime> connectedDate)
{
    if (status == NEVPNStatus::connected)
        m_lastDisconnectError.reset();
    m_status = status;
    m_connectedDate = std::move(connectedDate);
    // a notification, not a call: observers never run inside start/stop
    QMetaObject::invokeMethod(this, [this, status] { emit statusDidChange(status); }, Qt::QueuedConnection);
}
