/*
 * Runs every API client call once against the simulated service and checks the wire request it
 * sends. The checks cover method, path, target gateway, the absent query, content type, JSON body,
 * bearer header and timing header, plus a few fields of the decoded reply. Each table row pairs a
 * call with its expected request. The test moves the default gateway to 2 while the current one
 * stays 0, so each row shows which of the two a call used. Clients is built inside the test body,
 * so each client gets its own session from the already set-up fixture.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <functional>
#include <gtest/gtest.h>

#include "ClientsFixture.h"
#include "core/api/clients/auth/AuthAPIService.h"
#include "core/api/clients/contactus/ContactUsAPIService.h"
#include "core/api/clients/pause/PauseAPIService.h"
#include "core/api/clients/profile/ProfileAPIService.h"
#include "core/api/clients/servers/ServersAPIService.h"
#include "tests/support/Harness.h"
#include "tests/support/ManualClock.h"

namespace {

// Which token, if any, the Authorization header must carry.
enum class Bearer { none, access, refresh };

// Every API client of the area, each on its own session to the local service.
struct Clients
{
    // Every client gets a new session, and all of them share the fixture's interceptor and fake
    // gateway; the profile client also reads the manual clock.
    explicit Clients(ClientsFixture &f)
        : auth(f.newSession(), f.gateway)
        , token(f.newSession(), f.gateway)
        , pause(f.newSession(), f.gateway)
        , push(f.newSession(), f.gateway)
        , servers(f.newSession(), f.gateway)
        , profile(f.newSession(), f.gateway, clock)
        , referral(f.newSession(), f.gateway)
        , statistics(f.newSession(), f.gateway)
        , contactUs(f.newSession(), f.gateway)
    {
    }
    // Declared first, so it is built before profile, which receives it in the constructor. Its
    // fixed time gives the rt header value checked below.
    ManualClock clock{QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7, 42))};
    AuthAPIService auth;
    TokenAPIService token;
    PauseAPIService pause;
    PushNotificationAPIService push;
    ServersAPIService servers;
    ProfileAPIService profile;
    ReferralLinkAPIService referral;
    StatisticsAPIService statistics;
    ContactUsAPIService contactUs;
};

// One table row: the call to make and the request it must produce.
struct EndpointCase
{
    const char *name;
    // Calls the client and checks the reply record; `f` holds the service and the account's tokens.
    std::function<void(Clients &, ClientsFixture &f)> call;
    QByteArray method;
    QString path;
    const char *body; // JSON, "$refresh" standing for the account's refresh token; null: no body at all
    Bearer bearer;
    int gateway = 0; // the gateway the request must reach
};

class EndpointTable : public ClientsFixture, public testing::WithParamInterface<EndpointCase>
{
};

// Awaits a task and returns its value. A failed call records a test failure and then throws, so
// the row's lambda stops before reading a missing reply, and ASSERT_NO_THROW reports it.
template <typename T>
T awaited(QCoro::Task<T> task)
{
    auto outcome = awaitOutcome(std::move(task));
    EXPECT_TRUE(outcome.ok());
    if (!outcome.value)
        throw std::runtime_error("the call failed");
    return std::move(*outcome.value);
}

// For calls with no reply value, only checks that the call succeeded.
void awaitedVoid(QCoro::Task<> task)
{
    EXPECT_TRUE(awaitOutcome(std::move(task)).ok());
}

} // namespace

TEST_P(EndpointTable, SendsTheRequestAndDecodesTheReply)
{
    const EndpointCase &c = GetParam();
    // Moves the default gateway to 2 while the current gateway stays 0, so a row's expected
    // gateway shows which of the two the call used.
    gateway.defaultURL = gatewayBase(2);
    Clients clients(*this);
    ASSERT_NO_THROW(c.call(clients, *this));

    const SimRequest request = onlyRequest(c.path);
    EXPECT_EQ(request.method, c.method);
    EXPECT_EQ(request.gateway, c.gateway);
    // No call carries its parameters in the query string.
    EXPECT_TRUE(request.query.isEmpty());
    // The issue report is multipart with a generated boundary; every other call declares JSON,
    // even when it sends no body.
    if (c.path == QLatin1String("/v1/issue-reports"))
        EXPECT_TRUE(request.header("Content-Type").startsWith("multipart/form-data; boundary="));
    else
        EXPECT_EQ(request.header("Content-Type"), "application/json");
    // "$refresh" is replaced with the account's refresh token before both sides are parsed into
    // JSON objects and compared, so key order does not matter.
    if (c.body) {
        EXPECT_EQ(bodyObject(request),
                  QJsonDocument::fromJson(QByteArray(c.body).replace("$refresh", tokens.refreshToken.toUtf8())).object());
    } else if (c.path != QLatin1String("/v1/issue-reports")) {
        EXPECT_TRUE(request.body.isEmpty());
    }
    // Maps the row's Bearer value to the exact expected header; for none it expects an empty
    // value.
    const QByteArray expectedBearer = c.bearer == Bearer::access    ? "Bearer " + tokens.accessToken.toUtf8()
                                    : c.bearer == Bearer::refresh ? "Bearer " + tokens.refreshToken.toUtf8()
                                                                  : QByteArray();
    EXPECT_EQ(request.header("Authorization"), expectedBearer);
    // Only my-ip and state carry rt. It is formatted from the manual clock with unpadded hours,
    // then minutes, seconds and milliseconds: 09:05:07 and 42 ms give 9:05:07.042.
    const bool timed = c.path == QLatin1String("/v1/my-ip") || c.path == QLatin1String("/v1/state");
    EXPECT_EQ(request.header("rt"), timed ? QByteArray("9:05:07.042") : QByteArray());
}

INSTANTIATE_TEST_SUITE_P(
    Endpoints, EndpointTable,
    testing::Values(
        EndpointCase{"authLinks",
                     [](Clients &c, ClientsFixture &) {
                         const auto reply = awaited(c.auth.fetchAuthLinks());
                         EXPECT_TRUE(reply.data.auth.endsWith(QLatin1String("/web/sign-in")));
                         EXPECT_TRUE(reply.data.apple.endsWith(QLatin1String("/web/sign-in/apple")));
                     },
                     "GET", QStringLiteral("/v1/auth-links"), nullptr, Bearer::none},
        EndpointCase{"auth",
                     [](Clients &c, ClientsFixture &) {
                         // The credentials go in the JSON body with no bearer, and the reply must
                         // not ask for a second factor.
                         const auto reply = awaited(c.auth.auth(QStringLiteral("user@example.com"), QStringLiteral("password")));
                         EXPECT_FALSE(reply.data.authToken.isEmpty());
                         EXPECT_FALSE(reply.data.is2faNeeded);
                     },
                     "POST", QStringLiteral("/v1/auth"), R"({"email":"user@example.com","password":"password"})",
                     Bearer::none},
        EndpointCase{"twoFactorAuthLink",
                     [](Clients &c, ClientsFixture &f) {
                         const auto reply = awaited(c.auth.fetchTwoFactorAuthLinks(f.tokens.accessToken));
                         EXPECT_TRUE(reply.data.link.endsWith(QLatin1String("/web/account/two-factor")));
                     },
                     "GET", QStringLiteral("/v1/private-links/two_factor_auth_setup"), nullptr, Bearer::access},
        EndpointCase{"referralPage",
                     [](Clients &c, ClientsFixture &f) {
                         const auto reply = awaited(c.auth.fetchReferralPageLink(f.tokens.accessToken));
                         EXPECT_TRUE(reply.data.link.endsWith(QLatin1String("/web/account/referral")));
                     },
                     "GET", QStringLiteral("/v1/private-links/referral"), nullptr, Bearer::access},
        EndpointCase{"logout", [](Clients &c, ClientsFixture &f) { awaitedVoid(c.auth.logout(f.tokens.accessToken)); },
                     "POST", QStringLiteral("/v1/logout"), nullptr, Bearer::access},
        EndpointCase{"token",
                     [](Clients &c, ClientsFixture &f) {
                         // Registers a sign-in code with a known value so the exchange below can
                         // use it.
                         SimTokens::of(f.service()).issueSignInCode(QStringLiteral("user@example.com"), QStringLiteral("code-1"));
                         // The code is exchanged without a bearer, and the reply must carry both
                         // tokens and the account's email.
                         const auto reply = awaited(c.token.fetchToken(QStringLiteral("code-1")));
                         EXPECT_FALSE(reply.data.accessToken.isEmpty());
                         EXPECT_FALSE(reply.data.refreshToken.isEmpty());
                         EXPECT_EQ(reply.data.email, QStringLiteral("user@example.com"));
                     },
                     "POST", QStringLiteral("/v1/token"), R"({"auth_code":"code-1"})", Bearer::none},
        EndpointCase{"refresh",
                     [](Clients &c, ClientsFixture &f) {
                         // The refresh path is stamped with the refresh token rather than the
                         // access token, and it must return a new access token.
                         const auto reply = awaited(c.token.refreshToken(f.tokens.accessToken, f.tokens.refreshToken));
                         EXPECT_NE(reply.data.accessToken, f.tokens.accessToken);
                     },
                     "POST", QStringLiteral("/v1/refresh"), R"({"refresh_token":"$refresh"})", Bearer::refresh},
        EndpointCase{"pauseRegister",
                     [](Clients &c, ClientsFixture &) {
                         // The first argument is not sent: the expected body holds only the push
                         // token and the end time, and the bearer is the access token.
                         awaitedVoid(c.pause.pauseRegister(QStringLiteral("ignored"), QStringLiteral("push-1"), 1767268800));
                     },
                     "POST", QStringLiteral("/v1/pause-register"),
                     R"({"device_token":"push-1","end_time":1767268800})", Bearer::access},
        EndpointCase{"pauseFree",
                     [](Clients &c, ClientsFixture &) {
                         awaitedVoid(c.pause.pauseFree(QStringLiteral("ignored"), QStringLiteral("push-1")));
                     },
                     "POST", QStringLiteral("/v1/pause-free"), R"({"device_token":"push-1"})", Bearer::access},
        EndpointCase{"pushNotifications",
                     [](Clients &c, ClientsFixture &) { awaitedVoid(c.push.postDeviceToken(QStringLiteral("push-1"))); },
                     "POST", QStringLiteral("/v1/push-notifications"),
                     R"({"device_token":"push-1","device_type":"apple","push_type":"alert"})", Bearer::access},
        EndpointCase{"cities",
                     [](Clients &c, ClientsFixture &) {
                         const auto reply = awaited(c.servers.fetchCities());
                         EXPECT_GE(reply.data.size(), 60);
                         EXPECT_EQ(reply.data.value(0).code, QStringLiteral("nyc"));
                         EXPECT_EQ(reply.data.value(0).countryCode, QStringLiteral("USA"));
                     },
                     "GET", QStringLiteral("/v1/cities"), nullptr, Bearer::none},
        EndpointCase{"myIP",
                     [](Clients &c, ClientsFixture &f) {
                         // The only row that expects gateway 2, because my-ip goes to the default
                         // gateway rather than the current one.
                         EXPECT_EQ(awaited(c.profile.getMyIP(f.tokens.accessToken)).data.ip, QStringLiteral("198.51.100.23"));
                     },
                     "GET", QStringLiteral("/v1/my-ip"), nullptr, Bearer::access, 2},
        EndpointCase{"state",
                     [](Clients &c, ClientsFixture &f) {
                         const auto reply = awaited(c.profile.getState(f.tokens.accessToken));
                         EXPECT_EQ(reply.data.ip, QStringLiteral("198.51.100.23"));
                         EXPECT_FALSE(reply.data.isTest);
                     },
                     "GET", QStringLiteral("/v1/state"), nullptr, Bearer::access},
        EndpointCase{"referralLink",
                     [](Clients &c, ClientsFixture &f) {
                         // Although this call is given the access token, it is expected to send no
                         // bearer header.
                         const auto reply = awaited(c.referral.getReferralLink(f.tokens.accessToken));
                         EXPECT_TRUE(reply.data.referralLink.startsWith(QLatin1String("https://")));
                     },
                     "GET", QStringLiteral("/v1/referral-link"), nullptr, Bearer::none},
        EndpointCase{"statistics",
                     [](Clients &c, ClientsFixture &f) {
                         const auto reply = awaited(c.statistics.fetchStatistics(f.tokens.accessToken));
                         EXPECT_EQ(reply.data.lastWeekDaily.size(), 7);
                         EXPECT_GT(reply.data.lastWeekDaily.value(0).downloadedBytes, 0); // sent as text
                     },
                     "GET", QStringLiteral("/v1/statistics"), nullptr, Bearer::access},
        EndpointCase{"deleteAccount",
                     [](Clients &c, ClientsFixture &f) {
                         const auto reply = awaited(c.contactUs.deleteAccount(f.tokens.accessToken));
                         EXPECT_EQ(reply.data.success, true);
                         EXPECT_TRUE(reply.data.id.has_value());
                     },
                     "POST", QStringLiteral("/v1/account/delete-request"), nullptr, Bearer::access},
        EndpointCase{"featureSuggestion",
                     [](Clients &c, ClientsFixture &) {
                         awaitedVoid(c.contactUs.suggestFeature(QStringLiteral("user@example.com"), QStringLiteral("Dark map")));
                     },
                     "POST", QStringLiteral("/v1/feature-suggestions"),
                     R"({"email":"user@example.com","message":"Dark map"})", Bearer::none},
        EndpointCase{"issueReport",
                     [](Clients &c, ClientsFixture &) {
                         // Built from the first three report fields; its multipart body is checked
                         // only through its content type.
                         awaitedVoid(c.contactUs.reportIssue(
                             {QStringLiteral("user@example.com"), QStringLiteral("connection"), QStringLiteral("Drops")}));
                     },
                     "POST", QStringLiteral("/v1/issue-reports"), nullptr, Bearer::none}),
    [](const auto &info) { return std::string(info.param.name); });
