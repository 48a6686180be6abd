/*
 * Drives NetworkManagerSystemVPN against FakeNetworkManager on a private bus, and gives each
 * client a bus connection of its own. The fixture puts the accepted password in an in-memory
 * secret store and hands the profile only a reference to it. Clients are built with short timeouts
 * so that failures and retries show within a few hundred milliseconds. Tests check what the fake
 * saw (saved settings, the call log, states, agent registrations) along with the client's
 * announced status changes. A parameterised suite turns each fake knob into one start failure and
 * checks the error text and the deadline.
 */
#include <QDBusArgument>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "foundation/clock/Clock.h"
#include "FakeNetworkManager.h"
#include "platform/networkmanager/NetworkManagerProfile.h"
#include "platform/networkmanager/NetworkManagerSecretAgent.h"
#include "platform/networkmanager/NetworkManagerSystemVPN.h"
#include "platform/secretstore/InMemorySecretStore.h"
#include "tests/platform/pathmonitor/FakePathMonitor.h"
#include "tests/platform/systemvpn/ClientProfile.h"
#include "tests/support/Harness.h"
#include "tests/support/PrivateBus.h"

namespace {

// Service and account the password is stored under; the saved profile carries only the reference
// made from them.
const QString kService = QStringLiteral("com.varnhold.keychain");
const QString kAccount = QStringLiteral("vpn_password");
const QString kUser = QStringLiteral("alice");

// The backend against NetworkManager's double on a private bus: what it writes, how it follows
// the VPN states, and how it fails.
class NetworkManagerSystemVPNTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Without a dbus-daemon there is no private bus, so each test is skipped rather than
        // failed.
        if (!bus.isUp())
            GTEST_SKIP() << "dbus-daemon is not installed";
        nm = std::make_unique<FakeNetworkManager>(bus.connect(QStringLiteral("networkmanager")));
        // The store holds exactly the password the fake accepts, so connecting succeeds unless a
        // test changes the knob afterwards.
        ASSERT_TRUE(awaitOutcome(secrets.write(kService, kAccount, nm->knobs.password.toUtf8())).ok());
        reference = awaitOutcome(secrets.persistentReference(kService, kAccount)).value.value_or(QString());
    }

    NetworkManagerSystemVPN::Options options() const
    {
        NetworkManagerSystemVPN::Options options;
        // The state file lives in the temporary directory, so each test starts with no saved
        // profile.
        options.stateFile = dir.filePath(QStringLiteral("vpn/profile.json"));
        options.userName = kUser;
        // The saved vpn timeout is derived from this deadline: 2 s here, and the tests expect 1500
        // ms to give 2 as well; the retry delays of 50 to 100 ms fit several times into the
        // pumpEvents windows below.
        options.startTimeout = 2s;
        options.callTimeout = 500ms;
        options.firstRetry = 50ms;
        options.retryCeiling = 100ms;
        return options;
    }

    // A client process: each one has a bus connection of its own. Ready once it has read
    // NetworkManager's state and (when `agent`) its secret agent is registered.
    void makeVpn(NetworkManagerSystemVPN::Options with, bool agent = true)
    {
        // The old client is destroyed before the new one is built and the recorded changes are
        // cleared, so each client's announcements are counted on their own.
        vpn.reset();
        changes.clear();
        // Each client connects under a new name (client1, client2, ...), so each has its own
        // unique bus name and its own agent registration.
        vpn = std::make_unique<NetworkManagerSystemVPN>(bus.connect(QStringLiteral("client%1").arg(++clients)), with,
                                                        monitor, secrets, Clock::system());
        // Using the client as the context object ties the slot's lifetime to that client.
        QObject::connect(vpn.get(), &SystemVPNManagerProtocol::statusDidChange, vpn.get(),
                         [this](NEVPNStatus status) { changes.append(status); });
        // Pass agent false when nothing answers Register, as when no NetworkManager runs.
        ASSERT_TRUE(waitUntil([&] { return vpn->isSynchronised() && (!agent || vpn->secretAgent().isRegistered()); }));
    }
    void makeVpn() { makeVpn(options()); }

    void saveProfile(bool onDemand = false)
    {
        vpn->profile() = clientProfile({.serverAddress = QStringLiteral("192.0.2.1"),
                                        .remoteIdentifier = QStringLiteral("fra-1.vpn.varnhold.test"),
                                        .username = QStringLiteral("u-1234"),
                                        .passwordReference = reference,
                                        .onDemand = onDemand});
        // An ASSERT inside a void helper only returns from the helper, so the calling test carries
        // on after a failed save.
        ASSERT_TRUE(awaitOutcome(vpn->saveToPreferences()).ok());
    }

    bool settlesAt(NEVPNStatus status, std::chrono::milliseconds timeout = 2s)
    {
        // Needs both the current status and the last announced change, so a status reached without
        // an announcement does not count.
        return waitUntil([&] { return vpn->status() == status && !changes.isEmpty() && changes.last() == status; },
                         timeout);
    }

    // The uuid depends only on the user name, which is how a restarted client finds the same
    // connection.
    QString uuid() const { return NetworkManagerProfile::uuid(kUser); }
    NMStringMap vpnData() const
    {
        // Dereferences the optional unchecked: call this only once the connection is saved.
        return qdbus_cast<NMStringMap>(nm->connection(uuid())->value(QStringLiteral("vpn")).value(QStringLiteral("data")));
    }
    // Only the client's activations count, since the fake's desktop actions skip the call log.
    int activations() const { return int(nm->calls().count(QStringLiteral("ActivateConnection"))); }

    PrivateBus bus;
    QTemporaryDir dir;
    FakePathMonitor monitor;
    InMemorySecretStore secrets;
    QString reference;
    std::unique_ptr<FakeNetworkManager> nm;
    std::unique_ptr<NetworkManagerSystemVPN> vpn;
    QList<NEVPNStatus> changes;
    int clients = 0;
};

} // namespace

TEST_F(NetworkManagerSystemVPNTest, SavesOneConnectionTheUserOwnsWithoutThePasswordAndUpdatesItInPlace)
{
    makeVpn();
    saveProfile();
    ASSERT_TRUE(nm->connection(uuid()));
    const NMSettings saved = *nm->connection(uuid());
    const QVariantMap connection = saved.value(QStringLiteral("connection"));
    EXPECT_EQ(connection.value(QStringLiteral("id")).toString(), QStringLiteral("Varnhold"));
    EXPECT_EQ(connection.value(QStringLiteral("type")).toString(), QStringLiteral("vpn"));
    EXPECT_EQ(connection.value(QStringLiteral("permissions")).toStringList(), QStringList{QStringLiteral("user:alice")});
    EXPECT_FALSE(connection.value(QStringLiteral("autoconnect")).toBool()) << "on-demand is the client's job";
    const QVariantMap vpnSetting = saved.value(QStringLiteral("vpn"));
    EXPECT_EQ(vpnSetting.value(QStringLiteral("service-type")).toString(),
              QStringLiteral("org.freedesktop.NetworkManager.strongswan"));
    // The 2 s start deadline becomes a timeout of 2.
    EXPECT_EQ(vpnSetting.value(QStringLiteral("timeout")).toUInt(), 2u) << "the start deadline, in seconds";
    EXPECT_FALSE(vpnSetting.contains(QStringLiteral("secrets"))) << "no password in NetworkManager's files";
    const NMStringMap data = vpnData();
    EXPECT_EQ(data.value(QStringLiteral("address")), QStringLiteral("192.0.2.1"));
    EXPECT_EQ(data.value(QStringLiteral("remote-identity")), QStringLiteral("fra-1.vpn.varnhold.test"));
    EXPECT_EQ(data.value(QStringLiteral("method")), QStringLiteral("eap"));
    EXPECT_EQ(data.value(QStringLiteral("user")), QStringLiteral("u-1234"));
    EXPECT_EQ(data.value(QStringLiteral("password-flags")), QStringLiteral("1")) << "agent-owned";
    EXPECT_FALSE(data.contains(QStringLiteral("certificate"))) << "without a CA file the plugin trusts the system's store";

    // A second save with a changed address must update the same connection: one AddConnection2,
    // one Update2, still one connection.
    vpn->profile().protocolConfiguration->serverAddress = QStringLiteral("192.0.2.9");
    ASSERT_TRUE(awaitOutcome(vpn->saveToPreferences()).ok());
    EXPECT_EQ(nm->connectionCount(), 1);
    EXPECT_EQ(nm->calls().count(QStringLiteral("AddConnection2")), 1);
    EXPECT_EQ(nm->calls().count(QStringLiteral("Update2")), 1);
    EXPECT_EQ(vpnData().value(QStringLiteral("address")), QStringLiteral("192.0.2.9"));

    // a restarted client finds the same connection by its uuid
    makeVpn();
    // Loading first lets the new client reuse the stored connection rather than add a second one.
    ASSERT_TRUE(awaitOutcome(vpn->loadFromPreferences()).ok());
    ASSERT_TRUE(vpn->storedProfile());
    saveProfile();
    EXPECT_EQ(nm->connectionCount(), 1);
}

TEST_F(NetworkManagerSystemVPNTest, ACAFileIsNamedAsTheServersAuthority)
{
    auto with = options();
    with.caFile = QStringLiteral("/etc/varnhold/ca.pem");
    // 1500 ms must round up to 2 whole seconds.
    with.startTimeout = 1500ms;
    makeVpn(with);
    saveProfile();
    EXPECT_EQ(vpnData().value(QStringLiteral("certificate")), with.caFile);
    EXPECT_EQ(nm->connection(uuid())->value(QStringLiteral("vpn")).value(QStringLiteral("timeout")).toUInt(), 2u)
        << "whole seconds, rounded up";
}

TEST_F(NetworkManagerSystemVPNTest, ConnectsWithThePasswordFromTheSecretStoreAndDisconnects)
{
    makeVpn();
    saveProfile();
    // A saved profile first announces disconnected, which the change list below starts with.
    ASSERT_TRUE(settlesAt(NEVPNStatus::disconnected));

    vpn->startVPNTunnel();
    // startVPNTunnel sets connecting right away, before any signal from the fake.
    EXPECT_EQ(vpn->status(), NEVPNStatus::connecting);
    ASSERT_TRUE(settlesAt(NEVPNStatus::connected));
    ASSERT_TRUE(vpn->connectedDate());
    EXPECT_LE(qAbs(vpn->connectedDate()->secsTo(QDateTime::currentDateTimeUtc())), 2);
    EXPECT_EQ(changes, (QList<NEVPNStatus>{NEVPNStatus::disconnected, NEVPNStatus::connecting, NEVPNStatus::connected}));
    EXPECT_FALSE(vpn->lastDisconnectError());

    vpn->stopVPNTunnel();
    EXPECT_EQ(vpn->status(), NEVPNStatus::disconnecting);
    ASSERT_TRUE(settlesAt(NEVPNStatus::disconnected));
    EXPECT_FALSE(vpn->connectedDate());
    EXPECT_EQ(nm->activeCount(), 0);
    EXPECT_FALSE(vpn->lastDisconnectError()) << "a stop is no failure";
}

struct FailureCase
{
    const char *name;
    std::function<void(FakeNetworkManager::Knobs &)> knob;
    QString reason;  // the start of the text the failure carries
};

class NetworkManagerStartFailure : public NetworkManagerSystemVPNTest, public testing::WithParamInterface<FailureCase>
{
};

TEST_P(NetworkManagerStartFailure, EndsDisconnectedWithNetworkManagersReasonWithinTheDeadline)
{
    makeVpn();
    saveProfile();
    // The knob is set after the save, so saving and the permission read are unaffected.
    GetParam().knob(nm->knobs);
    QElapsedTimer clock;
    clock.start();
    vpn->startVPNTunnel();
    // Allowed wait: 2 s deadline + 500 ms call timeout + 1 s slack = 3.5 s, while the elapsed
    // check below is tighter at 3 s; with hang only the client's own deadline can end the attempt.
    ASSERT_TRUE(settlesAt(NEVPNStatus::disconnected, options().startTimeout + options().callTimeout + 1s));
    EXPECT_LT(clock.elapsed(), (options().startTimeout + options().callTimeout + 500ms).count());
    EXPECT_FALSE(changes.contains(NEVPNStatus::connected));
    ASSERT_TRUE(vpn->lastDisconnectError());
    EXPECT_EQ(vpn->lastDisconnectError()->code(), SystemVPNError::Code::connectionFailed);
    EXPECT_TRUE(vpn->lastDisconnectError()->localizedDescription().startsWith(GetParam().reason))
        << vpn->lastDisconnectError()->localizedDescription().toStdString();
    // Polled, because the fake's active entry may go a little after the client reads disconnected.
    EXPECT_TRUE(waitUntil([&] { return nm->activeCount() == 0; })) << "nothing is left half up";
}

// Each case is named by its name field; silentServer and networkManagerHangs share one text,
// though the fake ends the first itself and leaves the second stuck in connect.
INSTANTIATE_TEST_SUITE_P(
    NetworkManager, NetworkManagerStartFailure,
    testing::Values(
        FailureCase{"refusedPassword", [](auto &knobs) { knobs.password = QStringLiteral("another"); },
                    QStringLiteral("The VPN server refused the connection, or its certificate is not trusted")},
        FailureCase{"notAuthorized", [](auto &knobs) { knobs.denyActivation = true; },
                    QStringLiteral("Not authorized to control networking")},
        FailureCase{"silentServer", [](auto &knobs) { knobs.serverSilent = true; },
                    QStringLiteral("The VPN server did not answer in time")},
        FailureCase{"networkManagerHangs", [](auto &knobs) { knobs.hang = true; },
                    QStringLiteral("The VPN server did not answer in time")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(NetworkManagerSystemVPNTest, AUserNetworkManagerRefusesIsRefusedAtOnce)
{
    // Set before the client is made, so its first permission read already says no.
    nm->knobs.networkControl = QStringLiteral("no");
    makeVpn();
    saveProfile();
    try {
        vpn->startVPNTunnel();
        // Reaching this line means startVPNTunnel did not throw.
        FAIL() << "the start goes through";
    } catch (const SystemVPNError &error) {
        EXPECT_EQ(error.code(), SystemVPNError::Code::startRefused);
        EXPECT_TRUE(error.localizedDescription().startsWith(QStringLiteral("Not authorized to control networking")));
    }
    // The refusal is thrown synchronously and leaves the status at disconnected.
    EXPECT_EQ(vpn->status(), NEVPNStatus::disconnected);

    // granted later (a polkit rule edited): NetworkManager says so and the start goes through
    nm->knobs.networkControl = QStringLiteral("yes");
    nm->announcePermissionsChanged();
    // Retried because every start throws until the client has read the permissions again after the
    // CheckPermissions signal.
    ASSERT_TRUE(waitUntil([&] {
        try {
            vpn->startVPNTunnel();
            return true;
        } catch (const SystemVPNError &) {
            return false;
        }
    })) << "the start goes through once NetworkManager says so";
    EXPECT_TRUE(settlesAt(NEVPNStatus::connected));
}

TEST_F(NetworkManagerSystemVPNTest, PermissionsNotReadAtStartUpAreReadAgainAtTheSave)
{
    nm->knobs.unansweredPermissionReads = 1;  // NetworkManager just started: the first read times out
    nm->knobs.networkControl = QStringLiteral("no");
    makeVpn();
    const auto reads = [&] { return nm->calls().count(QStringLiteral("GetPermissions")); };
    // The dropped read still counts in the call log.
    ASSERT_EQ(reads(), 1);
    saveProfile();
    // No permissions were known, so the save reads them again, and this time the no arrives.
    EXPECT_EQ(reads(), 2);
    try {
        vpn->startVPNTunnel();
        FAIL() << "the start goes through";
    } catch (const SystemVPNError &error) {
        EXPECT_EQ(error.localizedDescription(), QStringLiteral("Not authorized to control networking."));
    }
    // The refusal comes from the permission answer, so ActivateConnection is never called.
    EXPECT_EQ(activations(), 0);

    saveProfile();
    EXPECT_EQ(reads(), 2) << "once known, NetworkManager's signal keeps them current";
}

TEST_F(NetworkManagerSystemVPNTest, FollowsTheDesktopStartingAndStoppingTheConnection)
{
    makeVpn();
    saveProfile(/*onDemand*/ true);
    ASSERT_TRUE(settlesAt(NEVPNStatus::connected)) << "on-demand brings it up";
    vpn->stopVPNTunnel();
    ASSERT_TRUE(settlesAt(NEVPNStatus::disconnected));
    // Baseline of the client's activations; the desktop's below must not add to it.
    const int ours = activations();

    // The fake asks the client's registered agent for the password, so the tunnel comes up with no
    // call from the client.
    nm->activateFromDesktop(uuid());
    ASSERT_TRUE(settlesAt(NEVPNStatus::connected)) << "our agent answers and the status follows";
    EXPECT_EQ(activations(), ours);

    nm->deactivateFromDesktop();
    ASSERT_TRUE(settlesAt(NEVPNStatus::disconnected));
    // 300 ms holds several retry delays, yet on-demand must not start the tunnel again.
    pumpEvents(300ms);
    EXPECT_EQ(vpn->status(), NEVPNStatus::disconnected) << "the desktop's stop holds on-demand off";
    EXPECT_EQ(activations(), ours);
}

TEST_F(NetworkManagerSystemVPNTest, TwoFailuresInARowStopOnDemandUntilTheNextSave)
{
    nm->knobs.password = QStringLiteral("changed on the server");
    makeVpn();
    saveProfile(/*onDemand*/ true);
    ASSERT_TRUE(waitUntil([&] { return vpn->onDemand()->isHalted(); }));
    pumpEvents(400ms);  // several retry delays
    // Two refused attempts halt on-demand, so no third activation follows.
    EXPECT_EQ(activations(), 2) << "a refused password is not sent again and again";
    EXPECT_EQ(vpn->status(), NEVPNStatus::disconnected);

    nm->knobs.password = QStringLiteral("s3cret");
    // A new save lifts the halt.
    saveProfile(/*onDemand*/ true);
    EXPECT_TRUE(settlesAt(NEVPNStatus::connected)) << "a new profile is tried again";
}

TEST_F(NetworkManagerSystemVPNTest, FailuresWithoutANetworkDoNotCount)
{
    nm->knobs.password = QStringLiteral("changed on the server");
    // With the path monitor offline, failures do not count toward the halt.
    monitor.setPath(FakePathMonitor::offline());
    makeVpn();
    saveProfile();
    // Three attempts, one more than the two that halt on-demand when online.
    for (int attempt = 0; attempt < 3; ++attempt) {
        vpn->startVPNTunnel();
        ASSERT_TRUE(settlesAt(NEVPNStatus::disconnected));
    }
    EXPECT_FALSE(vpn->onDemand()->isHalted()) << "the server never had its say";
}

TEST_F(NetworkManagerSystemVPNTest, RemovingTheProfileDeletesTheConnectionAndEndsTheTunnel)
{
    makeVpn();
    saveProfile();
    vpn->startVPNTunnel();
    ASSERT_TRUE(settlesAt(NEVPNStatus::connected));

    ASSERT_TRUE(awaitOutcome(vpn->removeFromPreferences()).ok());
    // The Delete ends the fake's active tunnel, yet the client must read invalid, not
    // disconnected.
    ASSERT_TRUE(settlesAt(NEVPNStatus::invalid));
    EXPECT_FALSE(nm->connection(uuid()));
    EXPECT_EQ(nm->activeCount(), 0);
    const qsizetype announced = changes.size();
    // Gives any late state signal time to arrive.
    pumpEvents(200ms);
    EXPECT_EQ(vpn->status(), NEVPNStatus::invalid) << "no status follows the removal";
    EXPECT_EQ(changes.size(), announced);
}

TEST_F(NetworkManagerSystemVPNTest, AConnectionDeletedInTheDesktopSettingsReadsAsNoProfile)
{
    makeVpn();
    saveProfile();
    // Removes the settings without a signal; the client only finds out when it loads.
    nm->deleteFromDesktop(uuid());
    ASSERT_TRUE(awaitOutcome(vpn->loadFromPreferences()).ok());
    EXPECT_FALSE(vpn->storedProfile());
    EXPECT_TRUE(settlesAt(NEVPNStatus::invalid));
}

TEST_F(NetworkManagerSystemVPNTest, ARestartedClientFindsTheRunningTunnelWithItsConnectedDate)
{
    makeVpn();
    saveProfile();
    vpn->startVPNTunnel();
    ASSERT_TRUE(settlesAt(NEVPNStatus::connected));
    const QDateTime since = *vpn->connectedDate();

    makeVpn();
    // The new client, on a new bus connection, must find the tunnel already up and report the
    // first client's connected date, not the time it attached.
    ASSERT_TRUE(settlesAt(NEVPNStatus::connected));
    EXPECT_EQ(vpn->connectedDate(), since);
}

TEST_F(NetworkManagerSystemVPNTest, AfterNetworkManagerRestartsTheAgentRegistersAgainAndTheTunnelReadsDown)
{
    makeVpn();
    saveProfile();
    vpn->startVPNTunnel();
    ASSERT_TRUE(settlesAt(NEVPNStatus::connected));

    // The restart drops the tunnel without a signal and claims the name again; the client must
    // read the tunnel down and register its agent a second time.
    nm->restart();
    ASSERT_TRUE(settlesAt(NEVPNStatus::disconnected));
    ASSERT_TRUE(waitUntil([&] { return nm->agentRegistrations() == 2 && vpn->secretAgent().isRegistered(); }));
    vpn->startVPNTunnel();
    EXPECT_TRUE(settlesAt(NEVPNStatus::connected)) << "the new NetworkManager gets the password from us";
}

TEST_F(NetworkManagerSystemVPNTest, WithoutNetworkManagerPreferencesFailWithinTheCallTimeout)
{
    // With the fake gone, nothing serves NetworkManager's name, so no agent can register and the
    // client is made without waiting for one.
    nm.reset();
    makeVpn(options(), /*agent*/ false);
    QElapsedTimer clock;
    clock.start();
    vpn->profile().isEnabled = true;
    const auto saved = awaitOutcome(vpn->saveToPreferences());
    // The save must fail within one call timeout plus 500 ms of slack.
    EXPECT_LT(clock.elapsed(), options().callTimeout.count() + 500);
    ASSERT_TRUE(saved.errorAs<SystemVPNError>());
    EXPECT_EQ(saved.errorAs<SystemVPNError>()->code(), SystemVPNError::Code::saveFailed);
    EXPECT_FALSE(QFile::exists(options().stateFile)) << "nothing half saved";
}

TEST_F(NetworkManagerSystemVPNTest, TheAgentAnswersForOurConnectionOnly)
{
    makeVpn();
    saveProfile();
    // A separate connection plays NetworkManager and calls the client's agent directly.
    QDBusConnection asker = bus.connect(QStringLiteral("asker"));
    const auto ask = [&](const QString &askedUuid, const QString &setting) {
        // Minimal settings carrying only the uuid the agent checks.
        NMSettings connection{{QStringLiteral("connection"), {{QStringLiteral("uuid"), askedUuid}}}};
        QDBusMessage request = QDBusMessage::createMethodCall(nm->agent(), NetworkManagerDBus::secretAgentPath,
                                                              NetworkManagerDBus::secretAgentInterface,
                                                              QStringLiteral("GetSecrets"));
        request.setArguments({QVariant::fromValue(connection), QVariant::fromValue(QDBusObjectPath("/x")), setting,
                              QStringList(), uint(0)});
        // BlockWithGui keeps the event loop running during the call, so the client's agent in this
        // same thread can answer.
        return asker.call(request, QDBus::BlockWithGui, 2000);
    };
    const QDBusMessage ours = ask(uuid(), QStringLiteral("vpn"));
    ASSERT_EQ(ours.type(), QDBusMessage::ReplyMessage) << ours.errorMessage().toStdString();
    const NMSettings secrets = qdbus_cast<NMSettings>(ours.arguments().value(0));
    EXPECT_EQ(qdbus_cast<NMStringMap>(secrets.value(QStringLiteral("vpn")).value(QStringLiteral("secrets")))
                  .value(QStringLiteral("password")),
              nm->knobs.password);
    for (const auto &[askedUuid, setting] : {std::pair{QStringLiteral("another-uuid"), QStringLiteral("vpn")},
                                             std::pair{uuid(), QStringLiteral("802-11-wireless-security")}}) {
        const QDBusMessage refused = ask(askedUuid, setting);
        EXPECT_EQ(refused.errorName(), QStringLiteral("org.freedesktop.NetworkManager.SecretAgent.NoSecrets"));
    }
}
