/*
 * Test doubles stand in for the account, auth, servers, auto-connect, VPN connection, gateway,
 * update, remote-config and Sparkle updater services. Those that derive from CallRecorder all
 * write into one QStringList the test owns, each under its own prefix. State is driven from the
 * test through helpers that set a value and emit the matching change signal, or that set it
 * without a signal. The auto-connect and VPN doubles also await `latency` on the test's Clock
 * before they finish, so a test moves that clock to release them. Public fields script results and
 * failures.
 */
#pragma once

#include <QList>
#include <QStringList>
#include <QUrl>
#include <chrono>
#include <exception>
#include <functional>
#include <optional>

#include "core/account/StateServiceProtocol.h"
#include "core/auth/AuthServiceProtocol.h"
#include "foundation/clock/Clock.h"
#include "core/gateway/GatewayServiceProtocol.h"
#include "core/remoteconfig/RemoteConfigService.h"
#include "core/servers/ServersServiceProtocol.h"
#include "core/update/AppUpdateService.h"
#include "core/update/SparkleUpdateService.h"
#include "core/vpn/AutoConnectServiceProtocol.h"
#include "core/vpn/VPNConnectionServiceProtocol.h"
#include "tests/support/doubles/CallRecorder.h"

// The doubles of the map screen's tests. Each records its calls as "<service>.<call>" lines in
// one log shared by all, so a test reads the calls of a flow in order.

// Records the web sign-in it is asked to start, which may fail.
class FakeSignInAuthService final : public AuthServiceProtocol, public CallRecorder
{
public:
    // The log is held by reference, so it must outlive the double; the prefix tags this double's
    // lines.
    explicit FakeSignInAuthService(QStringList &log) : CallRecorder(log, QStringLiteral("auth.")) {}

    void setAuthorized(bool authorized)
    {
        // The signal is emitted even when the value is unchanged, so a test can replay the same
        // authorization state.
        m_authorized = authorized;
        emit isAuthorizedChanged(authorized);
    }
    // The flag alone, nothing published.
    void setAuthorizedSilently(bool authorized) { m_authorized = authorized; }
    bool isAuthorized() const override { return m_authorized; }
    void authorize() override
    {
        // The call is recorded before the scripted throw, so a failed sign-in still shows in the
        // log.
        record(QStringLiteral("authorize"));
        if (authorizeFails)
            throw std::runtime_error("no browser");
    }

    std::optional<QString> userName() const override { return std::nullopt; }
    QCoro::Task<QUrl> fetchTwoFactorUrl() override { co_return QUrl(); }
    QCoro::Task<> logout() override { co_return; }
    QCoro::Task<bool> handleAuthCallback(QUrl) override { co_return false; }
    QCoro::Task<> checkAuthenticationStatus() override { co_return; }
    QCoro::Task<> syncTokens() override { co_return; }
    void processToken(const QString &) override {}
    void setIPMonitoringService(IPMonitoringServiceProtocol *) override {}
    void register_() override {}
    void authorizeWithApple() override {}
    void authorizeWithGoogle() override {}
    QCoro::Task<> presentTwoFactorAuth() override { co_return; }
    QCoro::Task<> presentReferralProgram() override { co_return; }
    QCoro::Task<> refreshToken() override { co_return; }

    bool authorizeFails = false;

private:
    // Starts signed in, so a test has to opt into the signed-out case.
    bool m_authorized = true;
};

class FakeStateService final : public StateServiceProtocol
{
public:
    void setTestUser(bool isTest)
    {
        m_isTestUser = isTest;
        // Emitted on every call, repeats included.
        emit isTestUserChanged(isTest);
    }
    bool isTestUser() const override { return m_isTestUser; }
    std::optional<QString> currentIP() const override { return std::nullopt; }
    QString referralLink() const override { return {}; }
    bool twoFactorEnabled() const override { return false; }
    QList<StateMember> storedMembers() const override { return {}; }
    QCoro::Task<> handleAppActivation() override { co_return; }
    QCoro::Task<> refreshState() override { co_return; }
    QCoro::Task<> refreshMyIPThrottledForTabNavigation() override { co_return; }
    QCoro::Task<> refreshStateOnAppBecameActive() override { co_return; }

private:
    bool m_isTestUser = false;
};

class FakeServersService final : public ServersServiceProtocol
{
public:
    void setServers(QList<ServerObjectPtr> servers)
    {
        // Replacing the whole list and then emitting serversChanged lets listeners re-read
        // servers() once per change.
        m_servers = std::move(servers);
        emit serversChanged();
    }
    const QList<ServerObjectPtr> &servers() const override { return m_servers; }
    ServerObjectPtr serverObject(const QString &cityCode) const override
    {
        // Linear search returning the first match by city code; with servers A1 and B1, "C1"
        // yields nullptr.
        for (const ServerObjectPtr &server : m_servers) {
            if (server->cityCode() == cityCode)
                return server;
        }
        return nullptr;
    }
    QCoro::Task<ConnectModel> connect(bool, ServerObjectPtr, LocationForConnect, CancellationToken) override
    {
        // The unreachable co_return makes this body a coroutine, so the throw goes to the task's
        // promise instead of leaving the call directly.
        throw std::logic_error("the map screen connects through the connection service");
        co_return ConnectModel{};
    }

private:
    QList<ServerObjectPtr> m_servers;
};

// The published option and the stored one apart, as the service keeps them.
class FakeAutoConnectService final : public AutoConnectServiceProtocol, public CallRecorder
{
public:
    // The clock is kept by reference and must outlive the double.
    FakeAutoConnectService(QStringList &log, Clock &clock)
        : CallRecorder(log, QStringLiteral("autoConnect.")), m_clock(clock)
    {
    }

    // Stores and publishes, repeats included.
    void publish(AutoConnectOption option)
    {
        // Both fields are set, so a publish also resets any earlier store() or user-disconnect
        // change.
        m_published = option;
        m_stored = option;
        emit currentAutoConnectStateChanged(option);
    }
    // The stored option alone, nothing published.
    void store(AutoConnectOption option) { m_stored = option; }
    // Reports the published option; getAutoConnectState reports the stored one, and the two differ
    // after store() or notifyUserInitiatedDisconnect.
    AutoConnectOption currentAutoConnectState() const override { return m_published; }
    QCoro::Task<AutoConnectResult> configureAutoConnect(AutoConnectOption option) override
    {
        // The option is logged by its raw value, then the call waits `latency` before publishing
        // and returning the option with a null second field.
        record(QStringLiteral("configureAutoConnect ") + QString::number(option.rawValue()));
        co_await m_clock.sleep(latency);
        publish(option);
        co_return AutoConnectResult{option, nullptr};
    }
    AutoConnectOption getAutoConnectState() const override { return m_stored; }
    void setPreferredServer(std::optional<QString> cityCode) override
    {
        // An absent city code is logged as "none" and stored as nullopt, which getPreferredServer
        // then returns.
        record(QStringLiteral("setPreferredServer ") + cityCode.value_or(QStringLiteral("none")));
        preferred = std::move(cityCode);
    }
    std::optional<QString> getPreferredServer() const override { return preferred; }
    void notifyUserInitiatedDisconnect() override
    {
        record(QStringLiteral("notifyUserInitiatedDisconnect"));
        // Only the stored option goes to off: nothing is published, so currentAutoConnectState
        // still returns whatever was last published.
        m_stored = AutoConnectOption::off;
    }

    std::optional<QString> preferred;
    // Zero by default; tests raise it to hold the call open until the clock advances.
    std::chrono::milliseconds latency{0};

private:
    Clock &m_clock;
    AutoConnectOption m_published = AutoConnectOption::off;
    AutoConnectOption m_stored = AutoConnectOption::off;
};

// Records every operation with its arguments; each may take time on the test's clock, and a
// connect or a cancel fails as scripted.
class FakeVPNConnectionService final : public VPNConnectionServiceProtocol, public CallRecorder
{
public:
    FakeVPNConnectionService(QStringList &log, Clock &clock)
        : CallRecorder(log, QStringLiteral("vpn.")), m_clock(clock)
    {
    }

    QCoro::Task<> connect(ServerObjectPtr server, bool isFastest, LocationForConnect connectTo) override
    {
        // Server A1 pressed as fastest for a city logs "connect A1 fastest city"; a null server in
        // country mode logs "connect none country". %2 carries its own leading space, so it adds
        // nothing when the connection is not the fastest.
        record(QStringLiteral("connect %1%2 %3")
                   .arg(server ? server->cityCode() : QStringLiteral("none"), isFastest ? QStringLiteral(" fastest") : QString(),
                        connectTo == LocationForConnect::city ? QStringLiteral("city") : QStringLiteral("country")));
        co_await m_clock.sleep(latency);
        // Failures come after the wait: queued ones are taken front first, one per call, and
        // everyConnectFails applies only once the queue is empty.
        if (!connectFailures.isEmpty())
            std::rethrow_exception(connectFailures.takeFirst());
        if (everyConnectFails)
            std::rethrow_exception(everyConnectFails);
    }
    QCoro::Task<> prepareAutoConnectConfiguration(std::optional<QString>, AutoConnectOption) override { co_return; }
    QCoro::Task<> disconnect(DisconnectReason reason) override
    {
        // The reason is spelled through describe(), so a test can tell a logout, a pause and a
        // server switch apart in the log.
        record(QStringLiteral("disconnect ") + describe(reason));
        co_await m_clock.sleep(latency);
    }
    QCoro::Task<> reconnect() override { co_return; }
    QCoro::Task<> pauseVPN(PauseMode) override { co_return; }
    QCoro::Task<> resumeVPN() override
    {
        record(QStringLiteral("resumeVPN"));
        co_await m_clock.sleep(latency);
    }
    QCoro::Task<> cancelCurrentConnection() override
    {
        record(QStringLiteral("cancelCurrentConnection"));
        co_await m_clock.sleep(latency);
        // The cancel is recorded and the wait is taken before the scripted failure is thrown.
        if (cancelFails)
            throw std::runtime_error("the tunnel would not stop");
    }
    QCoro::Task<> cancelConnection(bool isFullDisconnect) override
    {
        // Completes at once, with no latency, unlike cancelCurrentConnection.
        record(QStringLiteral("cancelConnection ") + (isFullDisconnect ? QStringLiteral("full") : QStringLiteral("partial")));
        co_return;
    }
    void resetResuming() override {}
    QCoro::Task<> checkAndResumePauseIfExpired() override { co_return; }

    // A server switch to B1 by city gives "switch B1 city"; any kind outside the three cases falls
    // through to an empty string.
    static QString describe(const DisconnectReason &reason)
    {
        switch (reason.kind()) {
        case DisconnectReason::Case::disconnect:
            return reason.isLogout() ? QStringLiteral("logout") : QStringLiteral("user");
        case DisconnectReason::Case::pause:
            return QStringLiteral("pause ") + QString::number(reason.mode()->rawValue());
        case DisconnectReason::Case::serverSwitch:
            return QStringLiteral("switch %1 %2")
                .arg(reason.server()->cityCode(),
                     reason.connectTo() == LocationForConnect::city ? QStringLiteral("city") : QStringLiteral("country"));
        }
        return {};
    }

    std::chrono::milliseconds latency{0};
    // Each entry fails exactly one connect, in list order.
    QList<std::exception_ptr> connectFailures;
    // Null means connects succeed once the queue is empty.
    std::exception_ptr everyConnectFails;
    bool cancelFails = false;

private:
    Clock &m_clock;
};

// Gateways by name; a removal drops the first one unless the list is frozen, as the real one
// leaves it while the tunnel is connecting.
class FakeGatewayList final : public GatewayServiceProtocol, public CallRecorder
{
public:
    // Only removals are recorded; reads and fetches return the public list as it stands.
    explicit FakeGatewayList(QStringList &log) : CallRecorder(log, QStringLiteral("gateways.")) {}

    QString baseURL() const override { return {}; }
    QList<GatewayModel> availableGateways() const override { return gateways; }
    // value(0) gives a default-constructed model when the list is empty.
    GatewayModel currentGateway() const override { return gateways.value(0); }
    QString defaultGatewayURL() const override { return {}; }
    QCoro::Task<QList<GatewayModel>> fetchGateways() override { co_return gateways; }
    void setCurrentGateway(const GatewayModel &) override {}
    void removeCurrentGatewayFromList() override
    {
        // Recorded even when frozen or empty, so the log shows the attempt whether or not the list
        // changed.
        record(QStringLiteral("removeCurrentGatewayFromList"));
        if (!frozen && !gateways.isEmpty())
            gateways.removeFirst();
    }
    QString optimalBaseUrl(const ServerObjectPtr &) const override { return {}; }

    QList<GatewayModel> gateways;
    // While true, removals leave the list unchanged.
    bool frozen = false;
};

class FakeAppUpdateService final : public AppUpdateServiceProtocol, public CallRecorder
{
public:
    // Only the two update calls are recorded; openUpdate does nothing.
    explicit FakeAppUpdateService(QStringList &log) : CallRecorder(log, QStringLiteral("appUpdate.")) {}

    QCoro::Task<UpdateCheckResult> checkForUpdates() override
    {
        record(QStringLiteral("checkForUpdates"));
        // Returns a copy of the scripted result, so a test sets `result` before the check runs.
        co_return result;
    }
    QCoro::Task<> refreshRemoteConfigAndOpenUpdate() override
    {
        record(QStringLiteral("refreshRemoteConfigAndOpenUpdate"));
        co_return;
    }
    void openUpdate(const std::optional<QString> &) override {}

    UpdateCheckResult result;
};

// Every getter returns an empty, false or zero value for any key, and fetching completes at once.
class FakeRemoteConfig final : public RemoteConfigServiceProtocol
{
public:
    QCoro::Task<> fetchAndActivate() override { co_return; }
    QString getString(const QString &) const override { return {}; }
    bool getBool(const QString &) const override { return false; }
    qint64 getInt(const QString &) const override { return 0; }
    double getDouble(const QString &) const override { return 0; }
};

class FakeSparkleUpdater final : public SparkleUpdateServiceProtocol, public CallRecorder
{
public:
    // Of its calls, only installUpdate reaches the log.
    explicit FakeSparkleUpdater(QStringList &log) : CallRecorder(log, QStringLiteral("updater.")) {}

    void announce(const SparkleUpdateInfo &info)
    {
        // Stored before the signal is emitted, so a listener calling updateInfo() sees the new
        // value.
        m_info = info;
        emit updateInfoChanged(info);
    }
    SparkleUpdateInfo updateInfo() const override { return m_info; }
    void installUpdate() override { record(QStringLiteral("installUpdate")); }
    void checkForUpdates() override {}
    void checkForUpdatesInBackground() override {}
    bool automaticallyChecksForUpdates() const override { return false; }
    void setAutomaticallyChecksForUpdates(bool) override {}
    // A fixed one-hour interval; the setter ignores its argument.
    double updateCheckInterval() const override { return 3600; }
    void setUpdateCheckInterval(double) override {}

private:
    SparkleUpdateInfo m_info;
};
