/*
 * Checks the first connection and how each message type from the local service is handled. The
 * cases cover authenticating, replacing a socket by connecting again, connect without tokens or
 * with a failing keychain, token expiry, logout, maintenance, and unreadable or oversized frames.
 * Tests act through the fixture, then assert on the frames and counts the sim recorded, the
 * captured log and the debug logger's events.
 */
#include "WebSocketServiceFixture.h"

// Opening, authenticating and reading the messages the service sends.
TEST_F(WebSocketServiceTest, OpensAndAuthenticatesWithTheStoredAccessTokenAsACompactFrame)
{
    open();
    ASSERT_EQ(socket().authenticationFrames().size(), 1);
    // Compared exactly: a frame with spaces or other fields would fail.
    EXPECT_EQ(socket().authenticationFrames()[0],
              QStringLiteral(R"({"access_token":"%1"})").arg(keychain.tokens->accessToken));
    // The upgrade went to gateway 0, whose port the fixture put in the URL.
    EXPECT_EQ(sim->requests(QStringLiteral("/ws"))[0].gateway, 0);
}

TEST_F(WebSocketServiceTest, ConnectingAgainReplacesTheSocketAndTheStaleCloseLeavesTheNewOneReceiving)
{
    open();
    // Connecting while open: the sim accepts a second socket, but only one is authenticated and
    // open afterwards.
    ASSERT_TRUE(awaitOutcome(service->connect()).ok());
    ASSERT_TRUE(waitUntil([&] { return socket().acceptedCount() == 2 && socket().authenticatedCount() == 1
                                       && socket().openCount() == 1; }));
    // the old socket has heard its close and is gone
    ASSERT_TRUE(waitUntil([&] { return service->findChildren<QWebSocket *>().size() == 1; }));
    EXPECT_TRUE(service->isConnected());
    // A handled logout shows that the new socket still receives after the old one's close.
    sendAndWaitHandled(message("logout"));
    EXPECT_EQ(logouts, 1);
}

TEST_F(WebSocketServiceTest, AReplacedSocketIsNotConnectedUntilItsSuccessorOpens)
{
    open();
    QSignalSpy published(service.get(), &WebSocketServiceProtocol::isConnectedChanged);
    ASSERT_TRUE(awaitOutcome(service->connect()).ok());
    EXPECT_FALSE(service->isConnected()) << "a re-authentication now would send on a socket that is not open";
    ASSERT_TRUE(waitUntil([&] { return service->isConnected(); }));
    // Exactly two changes: false when the old socket goes, true when its successor opens.
    ASSERT_EQ(published.size(), 2);
    EXPECT_FALSE(published[0][0].toBool());
    EXPECT_TRUE(published[1][0].toBool());
}

TEST_F(WebSocketServiceTest, WithoutTokensConnectClosesTheOpenSocketAndOpensNone)
{
    open();
    keychain.tokens.reset();
    ASSERT_TRUE(awaitOutcome(service->connect()).ok());
    EXPECT_TRUE(log.contains(QStringLiteral("Connect skipped")));
    // Still only the first open's attempt; connect logged the skip instead of opening.
    EXPECT_EQ(attempts(), 1);
    ASSERT_TRUE(waitUntil([&] { return socket().openCount() == 0; }));
    clock.advance(1min);
    // Closing for missing tokens schedules no reconnection, even a minute later.
    EXPECT_EQ(attempts(), 1);
}

TEST_F(WebSocketServiceTest, AKeychainFailureIsThrownAndOpensNothing)
{
    make();
    keychain.failReads = true;
    // errorAs finds the KeychainError the connect task threw; no attempt was started.
    EXPECT_TRUE(awaitOutcome(service->connect()).errorAs<KeychainError>());
    EXPECT_EQ(attempts(), 0);
    keychain.failReads = false;
    ASSERT_TRUE(awaitOutcome(service->connect()).ok());  // the connecting flag was cleared
    EXPECT_TRUE(waitUntil([&] { return service->isConnected(); }));
}

struct ExpiryCase
{
    const char *name;
    const char *type;
    // Both kinds of expiry message must lead to the same single refresh.
    std::optional<QString> payload;
};

class ExpiryMessages : public WebSocketServiceTest, public testing::WithParamInterface<ExpiryCase> {};

TEST_P(ExpiryMessages, SeveralRefreshTheTokenOnceAndReauthenticateWithTheNewOne)
{
    // The manual clock holds the 50 ms refresh until advanced, so the later two messages find it
    // still running.
    auth->refreshTime = 50ms;
    open();
    SimTokens::of(*sim).expireAccessTokens();
    for (int i = 0; i < 3; ++i)
        socket().send(message(GetParam().type, GetParam().payload));
    // all three arrive while the one refresh is under way
    ASSERT_TRUE(waitUntil([&] { return count(QStringLiteral("Token refresh already in progress")) == 2; }));
    EXPECT_EQ(auth->refreshes, 1);
    // Finishing the refresh stores the renewed tokens, after which one new authentication frame is
    // sent.
    clock.advance(auth->refreshTime);
    ASSERT_TRUE(waitUntil([&] { return socket().authenticationFrames().size() == 2; }));
    EXPECT_TRUE(log.contains(QStringLiteral("Token refresh completed")));
    EXPECT_EQ(auth->refreshes, 1);
    EXPECT_EQ(socket().authenticatedCount(), 1);
    // The second frame carries the renewed access token now held in the keychain.
    EXPECT_TRUE(socket().authenticationFrames()[1].contains(keychain.tokens->accessToken));
    EXPECT_EQ(opens(), 1);  // re-sent on the open socket
}

INSTANTIATE_TEST_SUITE_P(Socket, ExpiryMessages, testing::Values(
    ExpiryCase{"accessTokenExpired", "access_token_expired", std::nullopt},
    ExpiryCase{"tokenNotice", "token", QStringLiteral("jwt: token is expired by 5s")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(WebSocketServiceTest, AFailedTokenRefreshRunsTheFailureRoutine)
{
    open();
    // With revoked refresh tokens, the fake refresh changes nothing and throws nothing, so the
    // service itself must see the failure.
    SimTokens::of(*sim).revokeRefreshTokens();
    socket().send(message("access_token_expired"));
    // The failed refresh closes the socket and makes reconnection request 1.
    passRequest(1);
    ASSERT_TRUE(waitUntil([&] { return opens() == 2; }));
    EXPECT_EQ(auth->refreshes, 1);
    EXPECT_TRUE(log.contains(QStringLiteral("Token refresh failed")));
}

TEST_F(WebSocketServiceTest, SignedOutExpiryIsIgnored)
{
    open();
    // Not authorized: the expiry is logged and dropped, with no refresh and no new frame.
    auth->authorized = false;
    sendAndWaitHandled(message("access_token_expired"));
    EXPECT_TRUE(log.contains(QStringLiteral("Auth service not available or not authorized")));
    EXPECT_EQ(auth->refreshes, 0);
    EXPECT_EQ(socket().authenticationFrames().size(), 1);
    sendAndWaitHandled(message("access_token_expired"));  // the refreshing flag was cleared
    // One "Starting token refresh" line per message shows that the second was not turned away as
    // already in progress.
    EXPECT_EQ(count(QStringLiteral("Starting token refresh")), 2);
}

TEST_F(WebSocketServiceTest, LogoutFiresOnceAndClosesWithoutReconnecting)
{
    open();
    socket().send(message("logout"));
    ASSERT_TRUE(waitUntil([&] { return socket().openCount() == 0; }));
    // A minute passes with no reconnection request and no new attempt.
    clock.advance(1min);
    EXPECT_EQ(logouts, 1);
    EXPECT_TRUE(waitUntil([&] {
        const auto &events = VPNDebugLogger::shared().events();
        return !events.isEmpty() && events.last().message == QStringLiteral("WebSocket: logout");
    }));
    EXPECT_FALSE(service->isConnected());
    EXPECT_EQ(requests(), 0);
    EXPECT_EQ(attempts(), 1);
}

struct MaintenanceCase
{
    const char *name;
    // The JSON text carried as the message's payload.
    std::optional<QString> payload;
    bool acts;
};

class MaintenanceMessages : public WebSocketServiceTest, public testing::WithParamInterface<MaintenanceCase> {};

TEST_P(MaintenanceMessages, OnlyTheCurrentGatewaysDomainRefreshesGatewaysAndReconnects)
{
    open();
    sendAndWaitHandled(message("maintenance_activated", GetParam().payload));
    // A matching domain fetches gateways once and asks the VPN for one reconnect.
    if (GetParam().acts)
        ASSERT_TRUE(waitUntil([&] { return vpn.calls.count(QStringLiteral("reconnect")) == 1; }));
    else
        EXPECT_TRUE(log.contains(QStringLiteral("Maintenance: domain mismatch")));
    EXPECT_EQ(gateway.fetches, GetParam().acts ? 1 : 0);
    EXPECT_EQ(vpn.calls.count(QStringLiteral("reconnect")), GetParam().acts ? 1 : 0);
    sendAndWaitHandled(message("logout"));  // still receiving
    EXPECT_EQ(logouts, 1);
}

// The configured URL's host is localhost, so only that domain matches. Another domain, an empty
// one, plain text or a missing payload does nothing.
INSTANTIATE_TEST_SUITE_P(Socket, MaintenanceMessages, testing::Values(
    MaintenanceCase{"currentDomain", QStringLiteral(R"({"domain":"localhost"})"), true},
    MaintenanceCase{"otherDomain", QStringLiteral(R"({"domain":"gw2.varnhold.test"})"), false},
    MaintenanceCase{"emptyDomain", QStringLiteral(R"({"domain":""})"), false},
    MaintenanceCase{"notJson", QStringLiteral("localhost"), false},
    MaintenanceCase{"noPayload", std::nullopt, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(WebSocketServiceTest, UnreadableFramesAreDroppedQuietlyAndABinaryFrameIsRead)
{
    open();
    const auto before = VPNDebugLogger::shared().events().size();
    const auto linesBefore = log.lines().size();
    // None of these four text frames leads to logout: text that is not JSON, an unknown type, a
    // logout with an object payload, and a JSON array.
    socket().sendText("not json");
    socket().sendText(R"({"type":"server_news"})");
    socket().sendText(R"({"type":"logout","payload":{"x":1}})");
    socket().sendText(R"(["logout"])");
    socket().sendBinary(R"({"type":"logout"})");  // read after the four above
    ASSERT_TRUE(waitUntil([&] { return logouts == 1; }));
    // the debug log is written after the handler: wait for its line, then check it is the only one
    ASSERT_TRUE(waitUntil([&] { return VPNDebugLogger::shared().events().size() > before; }));
    // Exactly one new event, so the four text frames wrote nothing to the debug log.
    ASSERT_EQ(VPNDebugLogger::shared().events().size(), before + 1);
    EXPECT_EQ(VPNDebugLogger::shared().events().last().message, QStringLiteral("WebSocket: logout"));
    // The first log line after the sends is the logout, so the dropped frames logged nothing.
    EXPECT_TRUE(log.lines()[linesBefore].contains(QStringLiteral("Logout message received")));
}

TEST_F(WebSocketServiceTest, AnOversizedMessageClosesWith1009AndTheSocketReopens)
{
    // The 4096-byte frame below is four times this limit.
    configuration.maxIncomingMessageSize = 1024;
    open();
    socket().sendText(QByteArray(4096, 'x'));
    passRequest(1);
    ASSERT_TRUE(waitUntil([&] { return socket().acceptedCount() == 2 && isAuthenticated(); }));
    // 1009 is the WebSocket close code for a message too big.
    EXPECT_TRUE(log.contains(QStringLiteral("Code: 1009")));
    // The first open plus request 1 make 2.
    EXPECT_EQ(opens(), 2);
}
