#pragma once

#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "CatalogueDouble.h"
#include "core/api/clients/pause/PauseAPIService.h"
#include "core/api/clients/pause/PauseRepository.h"
#include "core/api/clients/servers/ServersAPIService.h"
#include "core/api/clients/servers/ServersRepository.h"
#include "core/container/AppContext.h"
#include "core/model/VPNError.h"
#include "core/settings/UserDefaultsStorage.h"
#include "core/tokens/KeyChainStorage.h"
#include "core/vpn/AutoConnectService.h"
#include "core/vpn/NetworkReachabilityServiceProtocol.h"
#include "core/vpn/VPNConfigurationServiceProtocol.h"
#include "core/vpn/VPNConnectionServiceProtocol.h"
#include "core/vpn/VPNStateServiceProtocol.h"
#include "core/vpn/VPNStatusServiceProtocol.h"
#include "NoAccountState.h"
#include "platform/secretstore/InMemorySecretStore.h"
#include "platform/systemvpn/SimulatedSystemVPN.h"
#include "RecordingGatewayService.h"
#include "tests/core/api/clients/BearerStampingInterceptor.h"
#include "tests/platform/pathmonitor/FakePathMonitor.h"
#include "tests/support/Harness.h"
#include "tests/support/ManualClock.h"
#include "tests/support/SimFixture.h"

void PrintTo(const VPNConnectionState &state, std::ostream *os);

// The whole engine, as the container assembles it, on the simulated system VPN and the local
// service, on a manual clock. The catalogue, the settings file, the VPN state file and the secret
// store outlive a restart.
class EngineFixture : public SimFixture
{
protected:
    struct Engine;

    void SetUp() override;
    void TearDown() override;

    // A new client process over the same system VPN, settings and secrets.
    void restart();
    // The system VPN the engine runs on: the simulated one unless a test brings another backend.
    // `time` is the container's clock: the fixture's clock, with the container's lifetime.
    virtual std::unique_ptr<SystemVPNManagerProtocol> makeSystemVPN(Clock &time);
    // Moves the clock in small steps, pumping events, until `condition` holds; `limit` is real time,
    // a backstop for a loaded machine (ten seconds on the clock take at least one in real time).
    bool runUntil(const std::function<bool()> &condition, std::chrono::milliseconds limit = 30s);
    // Lets everything due within `duration` happen.
    void runFor(std::chrono::milliseconds duration);

    // Starts `task`, keeping it alive until the test ends.
    template <typename T>
    std::shared_ptr<Outcome<T>> start(QCoro::Task<T> task)
    {
        return m_tasks.start(std::move(task));
    }
    // Runs `task` to its end.
    template <typename T>
    Outcome<T> finish(QCoro::Task<T> task)
    {
        auto outcome = start(std::move(task));
        EXPECT_TRUE(runUntil([&] { return outcome->finished; })) << "the operation did not end";
        return *outcome;
    }

    // Sets the network path both the system VPN and the reachability service see.
    void setPath(const NWPath &path);
    ServerObjectPtr city(const QString &cityCode) const;
    // Connects to `cityCode` and waits for the published connected state.
    void connectTo(const QString &cityCode);
    const VPNProfile &storedProfile() const;
    // "connect"'s states since the last clear.
    QList<VPNConnectionState> takeStates();

    ManualClock clock;
    QTemporaryDir dir;
    InMemorySecretStore secrets;
    FakePathMonitor vpnMonitor;
    std::unique_ptr<UserDefaultsStorage> settings;
    std::unique_ptr<KeyChainStorage> keychain;
    std::shared_ptr<BearerStampingInterceptor> interceptor = std::make_shared<BearerStampingInterceptor>();
    RecordingGatewayService gateway;
    std::unique_ptr<ServersAPIService> serversAPI;
    std::unique_ptr<ServersRepository> serversRepository;
    std::unique_ptr<PauseAPIService> pauseAPI;
    std::unique_ptr<PauseRepository> pauseRepository;
    std::unique_ptr<CatalogueDouble> catalogue;
    std::unique_ptr<Engine> engine;
    QList<VPNConnectionState> states;

private:
    void startEngine();
    // 10 ms on the clock.
    void step();
    RunningTasks m_tasks;
};

struct EngineFixture::Engine
{
    NoAccountState accountState;
    // the engine's services and the fixture's parts they stand on
    AppContext context;
    std::shared_ptr<SystemVPNManagerProtocol> systemVPN;
    SimulatedSystemVPN *vpn = nullptr;  // the system VPN when it is the simulated one
    std::shared_ptr<VPNStatusServiceProtocol> status;
    FakePathMonitor *reachabilityMonitor = nullptr;
    std::shared_ptr<NetworkReachabilityServiceProtocol> reachability;
    std::shared_ptr<VPNStateServiceProtocol> state;
    std::shared_ptr<VPNConfigurationServiceProtocol> configuration;
    std::shared_ptr<VPNConnectionServiceProtocol> connection;
    std::unique_ptr<AutoConnectService> autoConnect;
};
