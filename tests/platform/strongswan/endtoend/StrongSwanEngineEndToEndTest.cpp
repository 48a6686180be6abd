/*
 * Runs the whole connection engine from EngineFixture with StrongSwanSystemVPN as its system VPN,
 * against a CharonPair responder whose address and password the simulated service hands out. SetUp
 * builds the pair before the fixture, so makeSystemVPN can read the pair's client options, then
 * points the service at the responder. The test connects to a location, sends TCP through the
 * tunnel, disconnects and checks that the tunnel is gone.
 */
#include <gtest/gtest.h>
#include <iostream>

#include "CharonPair.h"
#include "core/model/VPNError.h"
#include "platform/strongswan/StrongSwanSystemVPN.h"
#include "TcpEcho.h"
#include "tests/core/vpn/EngineFixture.h"
#include "tools/servicesim/modules/SimKnobs.h"

namespace {

const QString kPassword = QStringLiteral("s3rvice-issued");

// The whole connection engine on our strongSwan backend: the credentials come from the local
// service, which points the client at the responder.
class StrongSwanEngineEndToEnd : public EngineFixture
{
protected:
    void SetUp() override
    {
        // the service names its own user for each account: the responder takes any, with this password
        pair = std::make_unique<CharonPair>(QStringLiteral("%any"), kPassword);
        if (!pair->skipReason().isEmpty())
            GTEST_SKIP() << "no real IKEv2 tunnel on this machine: " << pair->skipReason().toStdString();
        ASSERT_TRUE(pair->isReady()) << pair->error().toStdString();
        // makeSystemVPN below reads pair, so the pair is built and ready before the fixture's
        // set-up.
        EngineFixture::SetUp();
        sim->state().insert(SimKnobs::serverIp, pair->responderAddress());
        sim->state().insert(SimKnobs::vpnPassword, kPassword);
        // The engine's status must read invalid before the test begins.
        ASSERT_TRUE(runUntil([&] { return engine->status->connectionStatus() == NEVPNStatus::invalid; }));
    }

    void TearDown() override
    {
        if (HasFailure() && pair && pair->isReady())
            std::cerr << pair->logs().toStdString() << std::endl;
        // An early skip or failed assertion returns from SetUp before the fixture's set-up; this
        // check then leaves out the fixture's tear-down.
        if (sim)
            EngineFixture::TearDown();
        // The pair goes last, after the engine and its backend have stopped using the client
        // charon.
        pair.reset();
    }

    std::unique_ptr<SystemVPNManagerProtocol> makeSystemVPN() override
    {
        return std::make_unique<StrongSwanSystemVPN>(pair->clientOptions(dir.filePath(QStringLiteral("vpn/profile.json"))),
                                                     vpnMonitor, secrets, clock);
    }

    std::unique_ptr<CharonPair> pair;
};

} // namespace

TEST_F(StrongSwanEngineEndToEnd, ConnectsThroughTheServiceCarriesTcpAndDisconnects)
{
    const TcpEcho echo(pair->responderNamespace(), QHostAddress(pair->responderInnerAddress()));
    ASSERT_TRUE(echo.isListening());

    connectTo(QStringLiteral("fra"));
    EXPECT_EQ(engine->systemVPN->status(), NEVPNStatus::connected);
    ASSERT_TRUE(storedProfile().protocolConfiguration);
    // The service's server name must match the name in the responder's certificate.
    EXPECT_EQ(storedProfile().protocolConfiguration->remoteIdentifier, CharonPair::serverName());

    const QByteArray payload(32 * 1024, 'v');
    const auto trip = echo.roundTrip(pair->clientNamespace(), payload, 5s);
    ASSERT_TRUE(trip) << "the echo passes through the tunnel";
    // The echo came from an address in the responder's pool, so it really passed through the
    // tunnel.
    EXPECT_TRUE(trip->localAddress.isInSubnet(QHostAddress::parseSubnet(QStringLiteral("10.66.0.0/28"))));

    EXPECT_TRUE(finish(engine->connection->disconnect(DisconnectReason::disconnect(false))).ok());
    ASSERT_TRUE(runUntil([&] {
        return engine->state->connectionState() == VPNConnectionState::disconnected()
               && engine->systemVPN->status() == NEVPNStatus::disconnected;
    }));
    // The same round trip that passed while connected must now fail within a second.
    EXPECT_FALSE(echo.roundTrip(pair->clientNamespace(), payload, 1s)) << "the tunnel is gone";
}
