/*
 * Runs one end-to-end case against both backends. It connects to a city through the service and
 * checks that the stored profile names the world's server. It then sends data through the tunnel
 * to an echo server in the responder's namespace and, after disconnecting, checks that the echo
 * stops passing.
 */
#include "EngineEndToEnd.h"
#include "tests/platform/strongswan/endtoend/TcpEcho.h"

using Backends = testing::Types<OnNetworkManager, OnStrongSwan>;
TYPED_TEST_SUITE(EngineEndToEnd, Backends, BackendName);

TYPED_TEST(EngineEndToEnd, ConnectsThroughTheServiceCarriesTcpAndDisconnects)
{
    const TcpEcho echo(this->world->responderNamespace(), QHostAddress(this->world->responderInnerAddress()));
    ASSERT_TRUE(echo.isListening());

    this->connectTo(QStringLiteral("fra"));
    EXPECT_EQ(this->engine->systemVPN->status(), NEVPNStatus::connected);
    ASSERT_TRUE(this->storedProfile().protocolConfiguration);
    EXPECT_EQ(this->storedProfile().protocolConfiguration->remoteIdentifier, this->world->serverName());

    const QByteArray payload(32 * 1024, 'v');
    const auto trip = echo.roundTrip(this->world->clientNamespace(), payload, 5s);
    ASSERT_TRUE(trip) << "the echo passes through the tunnel";
    // The client's address must lie in the tunnel's inner subnet, which shows the echo went
    // through the tunnel and not around it.
    EXPECT_TRUE(trip->localAddress.isInSubnet(QHostAddress::parseSubnet(QStringLiteral("10.66.0.0/28"))));

    EXPECT_TRUE(this->finish(this->engine->connection->disconnect(DisconnectReason::disconnect(false))).ok());
    ASSERT_TRUE(this->runUntil([&] {
        return this->engine->state->connectionState() == VPNConnectionState::disconnected()
               && this->engine->systemVPN->status() == NEVPNStatus::disconnected;
    }));
    // NetworkManager needs several tries, because it reports the tunnel gone before the device is
    // down.
    EXPECT_TRUE(echo.stopsPassing(this->world->clientNamespace(), payload, TypeParam::triesUntilTheTunnelIsGone))
        << "the tunnel is gone";
}
