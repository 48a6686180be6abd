#pragma once

#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <utility>

#include "core/container/ContainerClock.h"
#include "platform/networkmanager/NetworkManagerSystemVPN.h"
#include "platform/strongswan/StrongSwanSystemVPN.h"
#include "tests/core/vpn/EngineFixture.h"
#include "tests/platform/networkmanager/endtoend/NetworkManagerWorld.h"
#include "tests/platform/strongswan/endtoend/CharonPair.h"

// Our strongSwan backend on the charon pair's client charon.
struct OnStrongSwan
{
    using World = CharonPair;
    static constexpr const char *name = "StrongSwan";
    static constexpr const char *missing = "no real IKEv2 tunnel on this machine: ";
    // the tunnel is gone by the time the backend says so
    static constexpr int triesUntilTheTunnelIsGone = 1;
    static constexpr bool keepsRealTime = false;

    static std::unique_ptr<SystemVPNManagerProtocol> makeSystemVPN(CharonPair &world,
                                                                   StrongSwanSystemVPN::Options options,
                                                                   PathMonitorProtocol &monitor,
                                                                   SecretStoreProtocol &secrets, Clock &clock);
    static void release() {}
};

// Our NetworkManager backend, as the world's normal user on a bus connection of its own.
struct OnNetworkManager
{
    using World = NetworkManagerWorld;
    static constexpr const char *name = "NetworkManager";
    static constexpr const char *missing = "no NetworkManager world on this machine: ";
    // NetworkManager reports the connection gone a moment before charon has taken its device down
    static constexpr int triesUntilTheTunnelIsGone = 5;
    // NetworkManager's deadlines are real time, not the fixture's manual clock
    static constexpr bool keepsRealTime = true;

    static std::unique_ptr<SystemVPNManagerProtocol> makeSystemVPN(NetworkManagerWorld &world,
                                                                   NetworkManagerSystemVPN::Options options,
                                                                   PathMonitorProtocol &monitor,
                                                                   SecretStoreProtocol &secrets, Clock &clock);
    // Drops the bus connection, which dies with the world.
    static void release();
};

// The whole connection engine on a real IKEv2 backend, as a normal user: the credentials come from
// the local service, which points the client at the world's responder.
template <typename Backend>
class EngineEndToEnd : public EngineFixture
{
protected:
    using Options = decltype(std::declval<typename Backend::World>().clientOptions(QString()));

    void SetUp() override
    {
        world = Backend::World::forTheLocalService();
        if (!world->skipReason().isEmpty())
            GTEST_SKIP() << Backend::missing << world->skipReason().toStdString();
        ASSERT_TRUE(world->isReady()) << world->error().toStdString();
        EngineFixture::SetUp();
        world->serve(*sim);
        ASSERT_TRUE(runUntil([&] { return engine->status->connectionStatus() == NEVPNStatus::invalid; }));
    }

    void TearDown() override
    {
        if (HasFailure() && world && world->isReady())
            std::cerr << world->logs().toStdString() << std::endl;
        if (sim)
            EngineFixture::TearDown();
        Backend::release();
        world.reset();
    }

    std::unique_ptr<SystemVPNManagerProtocol> makeSystemVPN(Clock &time) override
    {
        Options options = world->clientOptions(dir.filePath(QStringLiteral("vpn/profile.json")));
        adjust(options);
        if constexpr (Backend::keepsRealTime) {
            // real deadlines on the container's lifetime
            realTime = std::make_unique<ContainerClock>(Clock::system(), time.container().container());
            return Backend::makeSystemVPN(*world, options, vpnMonitor, secrets, *realTime);
        }
        return Backend::makeSystemVPN(*world, options, vpnMonitor, secrets, time);
    }
    // What a test changes of the backend's options for the next start of the engine.
    virtual void adjust(Options &) {}

    std::unique_ptr<typename Backend::World> world;
    // the clock of the last system VPN made, when its backend keeps real time
    std::unique_ptr<ContainerClock> realTime;
};

// Names a typed case by its backend.
struct BackendName
{
    template <typename Backend>
    static std::string GetName(int) { return Backend::name; }
};
