/*
 * Runs our NetworkManager backend, as a normal user, against a real NetworkManager world, and
 * checks how each attempt ends: a working tunnel, a wrong password with on-demand retries, an
 * untrusted certificate, a dead responder, and two polkit refusals. The fixture's helpers are
 * called in a fixed order. makeWorld builds the world and stores the password. makeVpn makes the
 * backend over the client's bus connection and records each status change with the time it
 * arrived. saveProfile writes an IKEv2 profile that points at the world's responder. Each helper
 * uses what the one before it made.
 */
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>

#include "foundation/clock/Clock.h"
#include "NetworkManagerWorld.h"
#include "platform/networkmanager/NetworkManagerSecretAgent.h"
#include "platform/secretstore/InMemorySecretStore.h"
#include "tests/platform/pathmonitor/FakePathMonitor.h"
#include "tests/platform/strongswan/endtoend/TcpEcho.h"
#include "tests/platform/systemvpn/ClientProfile.h"
#include "tests/support/Harness.h"

namespace {

const QString kService = QStringLiteral("com.varnhold.keychain");
const QString kAccount = QStringLiteral("vpn_password");
// This is the responder's password, handed to the world, and also the stored secret. The
// wrong-password test overwrites only the stored copy.
const QString kPassword = QStringLiteral("c0rrect-h0rse");
// where the responder's pool hands out addresses
const QPair<QHostAddress, int> kPool = QHostAddress::parseSubnet(QStringLiteral("10.66.0.0/28"));

// One status report and the moment it arrived. failedStart measures an attempt's length from the
// `at` of the last one.
struct Change
{
    NEVPNStatus status;
    qint64 at;  // ms since the test began
};

// A real NetworkManager, its strongSwan plugin and polkit in a world of their own; our backend
// drives it as a normal user, as the application does on a desktop.
class NetworkManagerEndToEnd : public testing::Test
{
protected:
    // The clock starts before any world exists, so every Change::at counts from the start of the
    // test.
    void SetUp() override { clock.start(); }

    // Builds the world with the given polkit grants and skips when the machine cannot host it. It
    // then stores kPassword under kService/kAccount and keeps the store's reference to that item
    // for saveProfile.
    void makeWorld(NetworkManagerWorld::Polkit polkit = NetworkManagerWorld::Polkit::allow)
    {
        QElapsedTimer setUp;
        setUp.start();
        world = std::make_unique<NetworkManagerWorld>(kPassword, polkit);
        if (!world->skipReason().isEmpty())
            GTEST_SKIP() << "no NetworkManager world on this machine: " << world->skipReason().toStdString();
        ASSERT_TRUE(world->isReady()) << world->error().toStdString();
        std::cout << "NetworkManager world ready in " << setUp.elapsed() << " ms" << std::endl;
        ASSERT_TRUE(awaitOutcome(secrets.write(kService, kAccount, kPassword.toUtf8())).ok());
        // The write must come first, since the reference is looked up by service and account. If
        // the store gives no value, the reference stays empty.
        reference = awaitOutcome(secrets.persistentReference(kService, kAccount)).value.value_or(QString());
    }

    // World logs are printed only on failure, and only when the world's script is up to answer.
    void TearDown() override
    {
        if (HasFailure() && world && world->isReady())
            std::cerr << world->logs().toStdString() << std::endl;
        // Teardown goes in order of use: first the backend, then the named connection it talked
        // over, then the world that owns that bus.
        vpn.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        world.reset();
    }

    // The status slot has the backend as its context, so it goes away with the backend. The wait
    // lasts until the backend has synchronised and NetworkManager has taken our secret agent, so a
    // later start finds an agent to ask for the password.
    void makeVpn(NetworkManagerSystemVPN::Options options)
    {
        vpn = std::make_unique<NetworkManagerSystemVPN>(world->connectAsClient(QStringLiteral("client")), options,
                                                        monitor, secrets, Clock::system());
        QObject::connect(vpn.get(), &SystemVPNManagerProtocol::statusDidChange, vpn.get(),
                         [this](NEVPNStatus status) { changes.append({status, clock.elapsed()}); });
        ASSERT_TRUE(waitUntil([&] { return vpn->isSynchronised() && vpn->secretAgent().isRegistered(); }))
            << "NetworkManager takes our agent";
    }
    // Uses the world's default options, with the backend's state file in the temporary directory.
    void makeVpn() { makeVpn(world->clientOptions(dir.filePath(QStringLiteral("vpn/profile.json")))); }

    // Saves a profile for user alice with the password given by reference. When saving fails, the
    // test fails with the SystemVPNError's message.
    void saveProfile(bool onDemand = false)
    {
        vpn->profile() = clientProfile({.serverAddress = world->responderAddress(),
                                        .remoteIdentifier = NetworkManagerWorld::serverName(),
                                        .username = QStringLiteral("alice"),
                                        .passwordReference = reference,
                                        .onDemand = onDemand});
        const auto saved = awaitOutcome(vpn->saveToPreferences());
        ASSERT_TRUE(saved.ok()) << (saved.errorAs<SystemVPNError>() ? saved.errorAs<SystemVPNError>()->what() : "");
    }

    bool settlesAt(NEVPNStatus status, std::chrono::milliseconds timeout)
    {
        // Both conditions are needed: the current status must match, and so must the last recorded
        // change. A status reached before any change was recorded does not count, so an empty list
        // of changes never settles.
        return waitUntil([&] { return vpn->status() == status && !changes.isEmpty() && changes.last().status == status; },
                         timeout);
    }

    // Starts the saved profile and waits for the attempt to end; how long it took.
    qint64 failedStart(std::chrono::milliseconds timeout)
    {
        // Returns the time from the start call to the last recorded change, or -1 if none came.
        // Along the way it checks that no change was ever `connected`.
        const qint64 started = clock.elapsed();
        vpn->startVPNTunnel();
        EXPECT_TRUE(settlesAt(NEVPNStatus::disconnected, timeout)) << "never an endless connecting";
        for (const Change &change : std::as_const(changes))
            EXPECT_NE(change.status, NEVPNStatus::connected);
        return changes.isEmpty() ? -1 : changes.last().at - started;
    }

    QString failure() const
    {
        // Empty when the backend has kept no disconnect error.
        return vpn->lastDisconnectError() ? vpn->lastDisconnectError()->localizedDescription() : QString();
    }

    QElapsedTimer clock;
    QTemporaryDir dir;
    FakePathMonitor monitor;
    InMemorySecretStore secrets;
    QString reference;
    std::unique_ptr<NetworkManagerWorld> world;
    std::unique_ptr<NetworkManagerSystemVPN> vpn;
    // Appended in arrival order by the status slot. Tests count from a saved index to look at one
    // stretch only.
    QList<Change> changes;
};

} // namespace

// The echo is first shown to be unreachable, so a later successful round trip can only have gone
// through the tunnel.
TEST_F(NetworkManagerEndToEnd, ConnectsCarriesTcpThroughTheTunnelAndDisconnects)
{
    makeWorld();
    makeVpn();
    saveProfile();
    const TcpEcho echo(world->responderNamespace(), QHostAddress(world->responderInnerAddress()));
    ASSERT_TRUE(echo.isListening());
    // A 64 KiB payload, so that more than a single packet crosses the tunnel.
    const QByteArray payload(64 * 1024, 'n');
    EXPECT_FALSE(echo.roundTrip(world->clientNamespace(), payload, 1s)) << "no way to the inner address without the tunnel";

    const qint64 started = clock.elapsed();
    vpn->startVPNTunnel();
    ASSERT_TRUE(settlesAt(NEVPNStatus::connected, 10s));
    std::cout << "NetworkManager brought the tunnel up in " << changes.last().at - started << " ms" << std::endl;
    ASSERT_TRUE(vpn->connectedDate());

    const auto trip = echo.roundTrip(world->clientNamespace(), payload, 5s);
    ASSERT_TRUE(trip) << "the echo passes through the tunnel";
    EXPECT_TRUE(trip->localAddress.isInSubnet(kPool)) << "from the virtual address the responder assigned, not "
                                                      << trip->localAddress.toString().toStdString();

    vpn->stopVPNTunnel();
    ASSERT_TRUE(settlesAt(NEVPNStatus::disconnected, 5s));
    // NetworkManager reports the connection gone a moment before charon has taken its device down
    EXPECT_TRUE(echo.stopsPassing(world->clientNamespace(), payload)) << "the tunnel is gone";

    // Once the profile is removed, the status falls back to invalid.
    ASSERT_TRUE(awaitOutcome(vpn->removeFromPreferences()).ok());
    EXPECT_EQ(vpn->status(), NEVPNStatus::invalid);
}

TEST_F(NetworkManagerEndToEnd, AWrongPasswordFailsWithinSecondsAndOnDemandStopsAfterTwoAttempts)
{
    makeWorld();
    // This overwrites the correct password that makeWorld stored, while the responder still
    // expects kPassword.
    secrets.setItem(kService, kAccount, "not-the-password");
    auto options = world->clientOptions(dir.filePath(QStringLiteral("vpn/profile.json")));
    makeVpn(options);
    saveProfile();
    // With the world's options, the wait is 8 s + 3 s = 11 s.
    const qint64 took = failedStart(options.startTimeout + options.callTimeout);
    // The attempt must end before the 8000 ms start deadline, so the failure comes from the
    // refusal and not from the timeout.
    EXPECT_LT(took, options.startTimeout.count()) << "the responder's refusal ends the attempt before the deadline";
    EXPECT_TRUE(failure().contains(QStringLiteral("refused"))) << failure().toStdString();

    // Only changes after this index count, so the manual attempt above is left out of the count.
    const qsizetype before = changes.size();
    saveProfile(/*onDemand*/ true);
    // The wait allows 2 × (8 s + 2 s) = 20 s, time enough for two attempts with a retry delay at
    // the ceiling.
    ASSERT_TRUE(waitUntil([&] { return vpn->onDemand()->isHalted(); }, 2 * (options.startTimeout + options.retryCeiling)));
    pumpEvents(options.retryCeiling + 1s);  // past any retry
    const auto attempts = std::count_if(changes.cbegin() + before, changes.cend(),
                                        [](const Change &change) { return change.status == NEVPNStatus::connecting; });
    // Exactly two connecting reports: the first attempt and one retry, after which on-demand
    // halts.
    EXPECT_EQ(attempts, 2) << "a refused password is not sent again and again";
    EXPECT_EQ(vpn->status(), NEVPNStatus::disconnected);
}

TEST_F(NetworkManagerEndToEnd, AnUntrustedCertificateFails)
{
    makeWorld();
    auto options = world->clientOptions(dir.filePath(QStringLiteral("vpn/profile.json")));
    options.caFile.clear();  // the plugin trusts the system's CA store, which does not hold the test CA
    makeVpn(options);
    saveProfile();
    // The wait is the same 11 s as for the wrong password; again the refusal must come before the
    // 8 s deadline.
    const qint64 took = failedStart(options.startTimeout + options.callTimeout);
    EXPECT_LT(took, options.startTimeout.count());
    EXPECT_TRUE(failure().contains(QStringLiteral("certificate"))) << failure().toStdString();
}

TEST_F(NetworkManagerEndToEnd, ADeadResponderFailsAtTheStartDeadline)
{
    makeWorld();
    ASSERT_TRUE(world->killResponder());
    auto options = world->clientOptions(dir.filePath(QStringLiteral("vpn/profile.json")));
    makeVpn(options);
    saveProfile();
    // The wait is 8 s + 3 s + 2 s = 13 s, beyond the latest end this test accepts.
    const qint64 took = failedStart(options.startTimeout + options.callTimeout + 2s);
    std::cout << "a dead responder failed after " << took << " ms (start deadline " << options.startTimeout.count()
              << " ms)" << std::endl;
    // The accepted range is 7000 ms to 11000 ms: the start deadline less a second of slack, up to
    // the deadline plus one call time-out.
    EXPECT_GE(took, options.startTimeout.count() - 1000) << "NetworkManager waits out vpn.timeout";
    EXPECT_LE(took, (options.startTimeout + options.callTimeout).count());
    EXPECT_FALSE(failure().isEmpty());
}

TEST_F(NetworkManagerEndToEnd, AUserWithoutPermissionToControlNetworkingIsRefusedAtOnce)
{
    // ownConnectionsOnly lets the user edit its own connection but refuses network control.
    makeWorld(NetworkManagerWorld::Polkit::ownConnectionsOnly);
    const auto options = world->clientOptions(dir.filePath(QStringLiteral("vpn/profile.json")));
    makeVpn(options);
    saveProfile();  // editing one's own connection is still allowed
    QElapsedTimer refused;
    refused.start();
    try {
        // The refusal arrives as a SystemVPNError thrown from startVPNTunnel itself. Reaching the
        // FAIL line means no error was thrown.
        vpn->startVPNTunnel();
        FAIL() << "the start went through";
    } catch (const SystemVPNError &error) {
        EXPECT_EQ(error.localizedDescription(), QStringLiteral("Not authorized to control networking."));
    }
    // at once: a waited call would take all of its time-out
    EXPECT_LT(refused.elapsed(), options.callTimeout.count() / 2);
    EXPECT_EQ(vpn->status(), NEVPNStatus::disconnected);
}

// Polkit grants nothing, so even saving is refused quickly. The profile is set by hand because
// saveProfile would assert success.
TEST_F(NetworkManagerEndToEnd, AUserPolkitGrantsNothingCannotSaveTheProfile)
{
    makeWorld(NetworkManagerWorld::Polkit::none);
    makeVpn();
    vpn->profile().protocolConfiguration = NEVPNProtocolIKEv2{.serverAddress = world->responderAddress()};
    vpn->profile().isEnabled = true;
    QElapsedTimer refused;
    refused.start();
    const auto saved = awaitOutcome(vpn->saveToPreferences());
    EXPECT_LT(refused.elapsed(), 1000);
    ASSERT_TRUE(saved.errorAs<SystemVPNError>());
    EXPECT_EQ(saved.errorAs<SystemVPNError>()->code(), SystemVPNError::Code::saveFailed);
    EXPECT_EQ(saved.errorAs<SystemVPNError>()->localizedDescription(), QStringLiteral("Insufficient privileges"));
    // A refused save leaves no stored profile.
    EXPECT_FALSE(vpn->storedProfile());
}
