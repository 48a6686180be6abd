/*
 * Runs the whole connection engine (EngineFixture) on our NetworkManager backend against a real
 * NetworkManager world, as a normal user. The world and the service simulator are given the same
 * password, and the simulator hands out the responder's address. SetUp builds the world before the
 * fixture, since makeSystemVPN reads the world. The test connects through the service to the fra
 * location, checks that TCP crosses the tunnel from the responder's pool, then disconnects and
 * checks that the tunnel is gone.
 */
#include <gtest/gtest.h>
#include <iostream>

#include "NetworkManagerWorld.h"
#include "tests/core/vpn/EngineFixture.h"
#include "tests/platform/strongswan/endtoend/TcpEcho.h"
#include "tools/servicesim/modules/SimKnobs.h"

namespace {

const QString kPassword = QStringLiteral("s3rvice-issued");

// The whole connection engine on our NetworkManager backend, as a normal user: the credentials come
// from the local service, which points the client at the responder.
class NetworkManagerEngineEndToEnd : public EngineFixture
{
protected:
    void SetUp() override
    {
        // The world skips or fails here before the fixture is set up at all.
        world = std::make_unique<NetworkManagerWorld>(kPassword);
        if (!world->skipReason().isEmpty())
            GTEST_SKIP() << "no NetworkManager world on this machine: " << world->skipReason().toStdString();
        ASSERT_TRUE(world->isReady()) << world->error().toStdString();
        EngineFixture::SetUp();
        // The simulator is given the responder's address and kPassword, the same password the
        // world was started with, so the credentials the service issues match.
        sim->state().insert(SimKnobs::serverIp, world->responderAddress());
        sim->state().insert(SimKnobs::vpnPassword, kPassword);
        // The engine must report invalid before the test starts.
        ASSERT_TRUE(runUntil([&] { return engine->status->connectionStatus() == NEVPNStatus::invalid; }));
    }

    void TearDown() override
    {
        if (HasFailure() && world && world->isReady())
            std::cerr << world->logs().toStdString() << std::endl;
        // The fixture's teardown runs only when a sim exists, which it may not after an early stop
        // in SetUp.
        if (sim)
            EngineFixture::TearDown();
        // This is the same name makeSystemVPN connects under, so the named connection is dropped
        // before the world takes its bus away.
        QDBusConnection::disconnectFromBus(QStringLiteral("engine"));
        world.reset();
    }

    // The backend talks over a bus connection the world makes as the client user.
    std::unique_ptr<SystemVPNManagerProtocol> makeSystemVPN() override
    {
        // real deadlines: NetworkManager keeps real time, not the fixture's manual clock
        return std::make_unique<NetworkManagerSystemVPN>(world->connectAsClient(QStringLiteral("engine")),
                                                         world->clientOptions(dir.filePath(QStringLiteral("vpn/profile.json"))),
                                                         vpnMonitor, secrets, Clock::system());
    }

    std::unique_ptr<NetworkManagerWorld> world;
};

} // namespace

TEST_F(NetworkManagerEngineEndToEnd, ConnectsThroughTheServiceCarriesTcpAndDisconnects)
{
    const TcpEcho echo(world->responderNamespace(), QHostAddress(world->responderInnerAddress()));
    ASSERT_TRUE(echo.isListening());

    connectTo(QStringLiteral("fra"));
    EXPECT_EQ(engine->systemVPN->status(), NEVPNStatus::connected);
    ASSERT_TRUE(storedProfile().protocolConfiguration);
    // The saved profile must name the world's server as the remote identifier.
    EXPECT_EQ(storedProfile().protocolConfiguration->remoteIdentifier, NetworkManagerWorld::serverName());

    const QByteArray payload(32 * 1024, 'v');
    const auto trip = echo.roundTrip(world->clientNamespace(), payload, 5s);
    ASSERT_TRUE(trip) << "the echo passes through the tunnel";
    // The address must lie in the same /28 pool the responder hands out.
    EXPECT_TRUE(trip->localAddress.isInSubnet(QHostAddress::parseSubnet(QStringLiteral("10.66.0.0/28"))));

    EXPECT_TRUE(finish(engine->connection->disconnect(DisconnectReason::disconnect(false))).ok());
    // The wait ends only when the engine's state and the backend's status both say disconnected.
    ASSERT_TRUE(runUntil([&] {
        return engine->state->connectionState() == VPNConnectionState::disconnected()
               && engine->systemVPN->status() == NEVPNStatus::disconnected;
    }));
    EXPECT_TRUE(echo.stopsPassing(world->clientNamespace(), payload)) << "the tunnel is gone";
}
