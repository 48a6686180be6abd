/*
 * Tests VPNConfigurationService against a simulated system VPN whose profile file and settings
 * file live in a temporary directory. The tunnel password sits in an in-memory secret store behind
 * KeyChainStorage. The service's coroutines are driven by run(), which moves a manual clock in 10
 * ms steps until the task finishes. Faults are injected by setting the simulator's knobs after a
 * profile has been configured, so only the operation under test meets them.
 */
#include <QSettings>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "core/model/VPNError.h"
#include "core/settings/UserDefaultsStorage.h"
#include "core/tokens/KeyChainStorage.h"
#include "core/vpn/VPNConfigurationService.h"
#include "platform/secretstore/InMemorySecretStore.h"
#include "platform/systemvpn/SimulatedSystemVPN.h"
#include "tests/platform/pathmonitor/FakePathMonitor.h"
#include "tests/support/Harness.h"
#include "tests/support/ManualClock.h"

namespace {

using Rules = QList<NEOnDemandRuleConnect>;
// A single rule that connects on any interface; an absent option and the onCellular and always
// options all produce it.
const Rules anyInterface{{NEOnDemandRuleInterfaceType::any}};
const Rules wifiOnly{{NEOnDemandRuleInterfaceType::wifi}};

class VPNConfigurationServiceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The settings file lives in the temporary directory, so each test starts with empty
        // settings.
        settings = std::make_unique<UserDefaultsStorage>(
            std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat));
        // The simulator keeps the saved profile in vpn.json and reads the path monitor, the secret
        // store and the clock that the fixture owns.
        vpn = std::make_unique<SimulatedSystemVPN>(dir.filePath(QStringLiteral("vpn.json")), monitor, secrets, clock);
        service = std::make_unique<VPNConfigurationService>(*vpn, *settings, keychain, clock);
    }

    // Runs an operation, moving the manual clock while it waits.
    template <typename T>
    Outcome<T> run(QCoro::Task<T> task)
    {
        // The outcome is shared with the runner so that the coroutine can record its result while
        // this loop drives it.
        auto outcome = std::make_shared<Outcome<T>>();
        auto runner = detail::captureOutcome<T>(std::move(task), outcome);
        // At most 2000 steps of 10 ms, or 20 s of clock time, are allowed; a task still running
        // then is returned unfinished. For example, the ten-second deletion wait takes about 1000
        // steps.
        for (int step = 0; step < 2000 && !outcome->finished; ++step)
            clock.advance(10ms);
        return *outcome;
    }
    // With no option the stored rules are the any-interface rule; the call asserts that
    // configuring succeeds.
    void configure(std::optional<AutoConnectOption> option = std::nullopt)
    {
        ASSERT_TRUE(run(service->configure(QStringLiteral("par-1.vpn.test"), QStringLiteral("192.0.2.17"),
                                           QStringLiteral("vh-user"), QStringLiteral("pa55-w0rd"), option))
                        .ok());
    }
    // This dereferences the stored profile, so it is valid only after a successful configure.
    const VPNProfile &stored() const { return *vpn->storedProfile(); }
    // The password is read straight from the secret store under KeyChainStorage's service name,
    // bypassing the service under test.
    std::optional<QByteArray> password() const { return secrets.item(KeyChainStorage::service, QStringLiteral("vpn_password")); }

    // The directory is declared first so its files outlive the settings and simulator, which are
    // destroyed before it.
    QTemporaryDir dir;
    ManualClock clock;
    FakePathMonitor monitor{FakePathMonitor::offline()}; // on-demand never starts the tunnel by itself
    InMemorySecretStore secrets;
    // It is built from `secrets` and `clock`, so those two must be declared above it.
    KeyChainStorage keychain{secrets, clock};
    std::unique_ptr<UserDefaultsStorage> settings;
    std::unique_ptr<SimulatedSystemVPN> vpn;
    std::unique_ptr<VPNConfigurationService> service;
};

struct RulesCase
{
    const char *name;
    std::optional<AutoConnectOption> option;
    // The on-demand rules the option must produce in the stored profile.
    Rules rules;
};

class WritesRulesFor : public VPNConfigurationServiceTest, public testing::WithParamInterface<RulesCase>
{
};

// One operation failing at one step of the system's preferences, on a configured profile.
struct FailureCase
{
    const char *name;
    // Sets the knob that makes the step fail.
    std::function<void(SimulatedSystemVPN::Knobs &)> fail;
    // Starts the operation to run once the knob is set.
    std::function<QCoro::Task<>(VPNConfigurationService &)> operation;
    VPNError::Case expected;
};

class FailsAs : public VPNConfigurationServiceTest, public testing::WithParamInterface<FailureCase>
{
};

// This makes loading from preferences fail.
const auto failLoad = [](SimulatedSystemVPN::Knobs &knobs) { knobs.failLoad = true; };
// This makes saving to preferences fail.
const auto failSave = [](SimulatedSystemVPN::Knobs &knobs) { knobs.failSave = true; };

// A configure call with fixed values that returns the task for the failure cases.
QCoro::Task<> configureParis(VPNConfigurationService &service)
{
    return service.configure(QStringLiteral("par-1.vpn.test"), QStringLiteral("192.0.2.17"), QStringLiteral("u"),
                             QStringLiteral("p"), std::nullopt);
}

} // namespace

// One configure writes the full IKEv2 profile for every option. Even the off option leaves
// on-demand enabled, only with no rules. The password goes to the secret store and not into the
// password reference, and the tunnel stays down.
TEST_P(WritesRulesFor, TheOptionWithTheWholeProfile)
{
    const RulesCase &c = GetParam();
    configure(c.option);
    const VPNProfile &profile = stored();
    EXPECT_EQ(profile.onDemandRules, c.rules);
    EXPECT_TRUE(profile.isOnDemandEnabled);
    EXPECT_TRUE(profile.isEnabled);
    EXPECT_EQ(profile.localizedDescription, QStringLiteral("Varnhold"));
    ASSERT_TRUE(profile.protocolConfiguration);
    const NEVPNProtocolIKEv2 &ikev2 = *profile.protocolConfiguration;
    EXPECT_EQ(ikev2.serverAddress, QStringLiteral("192.0.2.17"));
    EXPECT_EQ(ikev2.remoteIdentifier, QStringLiteral("par-1.vpn.test"));
    EXPECT_EQ(ikev2.username, QStringLiteral("vh-user"));
    EXPECT_EQ(ikev2.localIdentifier, QStringLiteral("Varnhold"));
    EXPECT_EQ(ikev2.deadPeerDetectionRate, NEVPNIKEv2DeadPeerDetectionRate::medium);
    EXPECT_TRUE(ikev2.useExtendedAuthentication);
    EXPECT_EQ(ikev2.authenticationMethod, NEVPNIKEAuthenticationMethod::none);
    EXPECT_FALSE(ikev2.disconnectOnSleep || ikev2.enablePFS || ikev2.enableRevocationCheck || ikev2.disableRedirect);
    EXPECT_FALSE(ikev2.serverCertificateIssuerCommonName || ikev2.serverCertificateCommonName || ikev2.identityData);
    EXPECT_FALSE(ikev2.includeAllNetworks);
    EXPECT_FALSE(ikev2.excludeLocalNetworks);
    EXPECT_EQ(password(), QByteArray("pa55-w0rd"));
    EXPECT_FALSE(ikev2.passwordReference.contains("pa55-w0rd"));
    EXPECT_EQ(vpn->status(), NEVPNStatus::disconnected) << "configure started the tunnel";
}

INSTANTIATE_TEST_SUITE_P(Engine, WritesRulesFor,
                         testing::Values(RulesCase{"noOption", std::nullopt, anyInterface},
                                         RulesCase{"off", AutoConnectOption::off, Rules{}},
                                         RulesCase{"onWiFi", AutoConnectOption::onWiFi, wifiOnly},
                                         RulesCase{"onCellular", AutoConnectOption::onCellular, anyInterface},
                                         RulesCase{"always", AutoConnectOption::always, anyInterface}),
                         [](const auto &info) { return std::string(info.param.name); });

// Configuring first with no faults means the knob affects only the operation under test.
TEST_P(FailsAs, ItsOwnErrorCase)
{
    configure();
    GetParam().fail(vpn->knobs);
    const auto outcome = run(GetParam().operation(*service));
    ASSERT_TRUE(outcome.errorAs<VPNError>()) << "no VPN error";
    EXPECT_EQ(outcome.errorAs<VPNError>()->kind(), GetParam().expected);
}

// The on-demand switches and configure report their own cases. A failed load or save during stop
// or restart reports a configuration error, and a refused start during restart reports a failed
// connection.
INSTANTIATE_TEST_SUITE_P(
    Engine, FailsAs,
    testing::Values(
        FailureCase{"configureLoad", failLoad, configureParis, VPNError::loadFromPreferences},
        FailureCase{"configureSave", failSave, configureParis, VPNError::saveToPreferences},
        FailureCase{"enableOnDemandSave", failSave, [](auto &s) { return s.enableOnDemand(); }, VPNError::enableOnDemand},
        FailureCase{"disableOnDemandSave", failSave, [](auto &s) { return s.disableOnDemand(); }, VPNError::disableOnDemand},
        FailureCase{"stopLoad", failLoad, [](auto &s) { return s.stopVPNTunnel(); }, VPNError::configurationError},
        FailureCase{"stopSave", failSave, [](auto &s) { return s.stopVPNTunnel(); }, VPNError::configurationError},
        FailureCase{"restartLoad", failLoad, [](auto &s) { return s.restartVPNTunnelKeepingOnDemand(); },
                    VPNError::configurationError},
        FailureCase{"restartRefused", [](auto &knobs) { knobs.refuseStart = true; },
                    [](auto &s) { return s.restartVPNTunnelKeepingOnDemand(); }, VPNError::vpnConnectionFailed}),
    [](const auto &info) { return std::string(info.param.name); });

// The tunnel is brought up first so that a restart has something to stop.
TEST_F(VPNConfigurationServiceTest, RestartStopsWaitsAQuarterSecondThenStartsKeepingOnDemand)
{
    configure();
    ASSERT_TRUE(run(service->startExistingVPNTunnel()).ok());
    ASSERT_TRUE(waitUntil([&] { return vpn->status() == NEVPNStatus::connected; }));
    QList<QDateTime> stops;
    QList<QDateTime> starts;
    // Timestamps are taken on the manual clock, which moves in 10 ms steps inside run().
    QObject::connect(vpn.get(), &SystemVPNManagerProtocol::stopRequested, vpn.get(), [&] { stops.append(clock.now()); });
    QObject::connect(vpn.get(), &SystemVPNManagerProtocol::startRequested, vpn.get(), [&] { starts.append(clock.now()); });

    ASSERT_TRUE(run(service->restartVPNTunnelKeepingOnDemand()).ok());

    ASSERT_EQ(stops.size(), 1);
    ASSERT_EQ(starts.size(), 1);
    // The start follows the stop by at least 250 ms and by less than 300 ms of clock time.
    EXPECT_GE(stops.first().msecsTo(starts.first()), 250);
    EXPECT_LT(stops.first().msecsTo(starts.first()), 300);
    EXPECT_TRUE(stored().isOnDemandEnabled);
    EXPECT_TRUE(waitUntil([&] { return vpn->status() == NEVPNStatus::connected; }));
}

// Without a stored profile the restart fails before touching the tunnel.
TEST_F(VPNConfigurationServiceTest, ARestartWithoutAProfileIsNotConfigured)
{
    EXPECT_EQ(run(service->restartVPNTunnelKeepingOnDemand()).errorAs<VPNError>()->kind(), VPNError::vpnNotConfigured);
}

// Excluding local networks does not turn on include-all-networks.
TEST_F(VPNConfigurationServiceTest, ExcludesLocalNetworksWhenTheSettingSaysSo)
{
    settings->setIsExcludeLocalNetworks(true);
    configure();
    EXPECT_TRUE(stored().protocolConfiguration->excludeLocalNetworks);
    EXPECT_FALSE(stored().protocolConfiguration->includeAllNetworks);
}

// When on-demand is already on, the onWiFi option leaves the any-interface rules as they are,
// while off disables on-demand and empties the rules.
TEST_F(VPNConfigurationServiceTest, AutoConnectChangesOnlyWhatDiffersFromOnDemand)
{
    configure();
    ASSERT_TRUE(run(service->configureAutoConnect(AutoConnectOption::onWiFi)).ok());
    EXPECT_EQ(stored().onDemandRules, anyInterface) << "on-demand was on already: nothing changes";
    ASSERT_TRUE(run(service->configureAutoConnect(AutoConnectOption::off)).ok());
    EXPECT_FALSE(stored().isOnDemandEnabled);
    EXPECT_EQ(stored().onDemandRules, Rules{});
}

// Without a profile both switches succeed and save nothing. Once loading fails, each reports its
// own error case.
TEST_F(VPNConfigurationServiceTest, OnDemandSwitchesWithoutAProfileSaveNothing)
{
    EXPECT_TRUE(run(service->enableOnDemand()).ok());
    EXPECT_TRUE(run(service->disableOnDemand()).ok());
    EXPECT_FALSE(vpn->storedProfile());
    vpn->knobs.failLoad = true;
    EXPECT_EQ(run(service->enableOnDemand()).errorAs<VPNError>()->kind(), VPNError::enableOnDemand);
    EXPECT_EQ(run(service->disableOnDemand()).errorAs<VPNError>()->kind(), VPNError::disableOnDemand);
}

// A start with no profile is not configured, and a refused start is a failed connection. A second
// start while the first tunnel is coming up is ok, because the result is judged by the tunnel's
// status.
TEST_F(VPNConfigurationServiceTest, RefusedStartsAreJudgedByTheTunnelStatus)
{
    EXPECT_EQ(run(service->startExistingVPNTunnel()).errorAs<VPNError>()->kind(), VPNError::vpnNotConfigured);
    configure();
    vpn->knobs.refuseStart = true;
    EXPECT_EQ(run(service->startExistingVPNTunnel()).errorAs<VPNError>()->kind(), VPNError::vpnConnectionFailed);
    vpn->knobs.refuseStart = false;
    ASSERT_TRUE(run(service->startExistingVPNTunnel()).ok());
    EXPECT_TRUE(run(service->startExistingVPNTunnel()).ok()) << "a tunnel already coming up excuses the refusal";
}

// The stop turns off the kill switch's include-all-networks, local-network exclusion and
// on-demand, and leaves no rules at all. When the password cannot be deleted from the store, the
// stop still ends with an error after the profile is saved and the tunnel goes down.
TEST_F(VPNConfigurationServiceTest, StopClearsOnDemandAndTheKillSwitchThenReportsAFailedPasswordDeletion)
{
    settings->setIsExcludeLocalNetworks(true);
    configure();
    ASSERT_TRUE(run(service->startExistingVPNTunnel()).ok());
    ASSERT_TRUE(run(service->configureKillSwitch(true)).ok());
    EXPECT_TRUE(stored().protocolConfiguration->includeAllNetworks);
    // Password removal from the secret store now fails.
    secrets.setFailure(SecretStoreError::Operation::Remove, -1);
    EXPECT_TRUE(run(service->stopVPNTunnel()).error);
    EXPECT_FALSE(stored().isOnDemandEnabled);
    EXPECT_FALSE(stored().onDemandRules);
    EXPECT_FALSE(stored().protocolConfiguration->includeAllNetworks);
    EXPECT_FALSE(stored().protocolConfiguration->excludeLocalNetworks);
    EXPECT_TRUE(waitUntil([&] { return vpn->status() == NEVPNStatus::disconnected; }));
}

// With the tunnel taking an hour to stop, deletion gives up waiting after 10 to 11 s of clock time
// and still removes the profile and the password.
TEST_F(VPNConfigurationServiceTest, DeletionWaitsAtMostTenSecondsForATunnelThatStaysUp)
{
    configure();
    ASSERT_TRUE(run(service->startExistingVPNTunnel()).ok());
    ASSERT_TRUE(waitUntil([&] { return vpn->status() == NEVPNStatus::connected; }));
    vpn->knobs.stopLatency = 1h;
    const QDateTime began = clock.now();
    ASSERT_TRUE(run(service->deleteVPNProfile()).ok());
    EXPECT_GE(began.secsTo(clock.now()), 10);
    EXPECT_LE(began.secsTo(clock.now()), 11);
    EXPECT_FALSE(vpn->storedProfile());
    EXPECT_FALSE(password());
}

// With removal failing, a silent stop still reports ok. A second silent stop of the down tunnel
// finishes in under a second of clock time and removes both the profile and the password.
TEST_F(VPNConfigurationServiceTest, SilentStopOfADownTunnelRemovesTheProfileWithoutWaiting)
{
    configure();
    vpn->knobs.failRemove = true;
    EXPECT_TRUE(run(service->silentStopVPNTunnel()).ok());
    vpn->knobs.failRemove = false;
    const QDateTime began = clock.now();
    EXPECT_TRUE(run(service->silentStopVPNTunnel()).ok());
    EXPECT_LT(began.msecsTo(clock.now()), 1000);
    EXPECT_FALSE(vpn->storedProfile());
    EXPECT_FALSE(password());
}

// With no profile the kill-switch value is stored in settings, and no profile is created.
TEST_F(VPNConfigurationServiceTest, KillSwitchWithoutAProfileOnlyStoresTheSetting)
{
    ASSERT_TRUE(run(service->configureKillSwitch(false)).ok());
    EXPECT_FALSE(settings->isKillSwitchEnabled());
    EXPECT_FALSE(vpn->storedProfile());
}
