/*
 * Checks how GatewayRepository fetches the gateway list through GatewayAPIService from a simulated
 * service, including retries that wait on a manual clock. SetUp points the API service at the
 * simulator's first gateway and builds the repository on top of it. fetch() starts the coroutine
 * and steps the clock through each one-second pause between attempts. Tests either override the
 * simulator's reply for the path or add a route before fetching, then check the outcome and the
 * requests the simulator recorded.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "core/api/session/APISession.h"
#include "core/gateway/GatewayAPIService.h"
#include "core/gateway/GatewayRepository.h"
#include "core/model/APIError.h"
#include "core/vpn/CancellableWait.h"
#include "tests/support/Harness.h"
#include "tests/support/ManualClock.h"
#include "tests/support/SimFixture.h"

namespace {

// The gateway list fetched from the local service's first gateway, waits on a manual clock.
class GatewayFetchTest : public SimFixture
{
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        SessionConfiguration configuration;
        // Adds the simulator's CA certificate so the TLS connection to its gateways can be
        // verified.
        configuration.extraCaCertificates = QSslCertificate::fromPath(sim->caCertificatePath());
        // Passing the fixture's ManualClock makes the retry pauses wait on clock.advance rather
        // than on real time.
        api = std::make_unique<GatewayAPIService>(std::make_unique<APISession>(configuration),
                                                  sim->gatewayUrl(0).toString(), clock);
        repository = std::make_unique<GatewayRepository>(*api);
    }

    // Runs the fetch, moving the clock a second at a time while it waits between attempts.
    Outcome<QList<GatewayModel>> fetch(int expectedAttempts)
    {
        auto outcome = std::make_shared<Outcome<QList<GatewayModel>>>();
        // The outcome is shared so the test can read it after the task completes. The runner stays
        // in scope for the whole loop.
        auto runner = detail::captureOutcome<QList<GatewayModel>>(repository->fetchGateways(), outcome);
        // A fetch expected to take n attempts has n-1 pauses. For example, fetch(3) runs this body
        // for attempts 1 and 2, and fetch(1) skips it.
        for (int attempt = 1; attempt < expectedAttempts; ++attempt) {
            // Waits until this attempt's request has reached the simulator and exactly one retry
            // timer is armed.
            EXPECT_TRUE(waitUntil([&] { return requests() == attempt && clock.activeTimers() == 1; }));
            // At 999ms the timer must still be pending with no new request, which proves the pause
            // is a full second. The 1ms below then releases exactly one more attempt.
            clock.advance(999ms);
            EXPECT_EQ(clock.activeTimers(), 1) << "the next attempt came before a second passed";
            EXPECT_EQ(requests(), attempt);
            clock.advance(1ms);
        }
        // No clock movement follows the last expected attempt. If the repository armed another
        // retry, the outcome would never finish and this wait would fail.
        EXPECT_TRUE(waitUntil([&] { return outcome->finished; }));
        return *outcome;
    }
    // Counts recorded requests to the path across all simulated gateways.
    int requests() const { return int(sim->requests("/v1/api-gateways").size()); }

    ManualClock clock;
    std::unique_ptr<GatewayAPIService> api;
    std::unique_ptr<GatewayRepository> repository;
};

// Collects gateway names in list order so whole lists can be compared.
QStringList names(const QList<GatewayModel> &gateways)
{
    QStringList result;
    for (const GatewayModel &gateway : gateways)
        result.append(gateway.name);
    return result;
}

} // namespace

// Each expected name is a simulated gateway URL's authority, in the simulator's order. The request
// must be a single bodiless GET to gateway 0 with a JSON content type.
TEST_F(GatewayFetchTest, ListsTheServicesGatewaysInOrderFromOneGetWithJsonHeader)
{
    const auto outcome = fetch(1);
    ASSERT_TRUE(outcome.ok());
    QStringList expected;
    for (const QUrl &url : sim->gatewayUrls())
        expected.append(url.authority());
    EXPECT_EQ(names(*outcome.value), expected);
    const auto recorded = sim->requests("/v1/api-gateways");
    ASSERT_EQ(recorded.size(), 1);
    EXPECT_EQ(recorded[0].method, "GET");
    EXPECT_EQ(recorded[0].gateway, 0);
    EXPECT_EQ(recorded[0].header("Content-Type"), "application/json");
    EXPECT_TRUE(recorded[0].body.isEmpty());
}

TEST_F(GatewayFetchTest, KeepsDuplicatesAndTheServersOrder)
{
    // The override replaces only the body and keeps a success status, so the repeated "b" must
    // come through unchanged.
    sim->setFault("/v1/api-gateways", FaultPlan{.body = QByteArray(R"({"data":["b","a","b"],"message":"ok"})")});
    const auto outcome = fetch(1);
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(names(*outcome.value), (QStringList{"b", "a", "b"}));
}

TEST_F(GatewayFetchTest, RetriesTwiceASecondApartThenSucceeds)
{
    // The first two replies are 502 with an HTML body, and the third gets the simulator's normal
    // list.
    sim->setFault("/v1/api-gateways", FaultPlan{.status = 502, .body = QByteArray("<html>bad gateway</html>"), .times = 2});
    const auto outcome = fetch(3);
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.value->size(), sim->gatewayCount());
    EXPECT_EQ(requests(), 3);
}

TEST_F(GatewayFetchTest, ThreeFailuresThrowTheLastAttemptsError)
{
    // Two 500 replies are consumed first, so only the third attempt reaches the route's 503 error
    // body. The reported error must come from that last reply.
    sim->setFault("/v1/api-gateways", FaultPlan{.status = 500, .body = QByteArray("down"), .times = 2});
    sim->route("GET", "/v1/api-gateways", [](const SimRequest &) {
        return SimReply::error(503, "Maintenance", "server_not_available");
    });
    const auto outcome = fetch(3);
    ASSERT_TRUE(outcome.finished);
    const auto error = outcome.errorAs<APIError>();
    ASSERT_TRUE(error) << "the third attempt's error body";
    EXPECT_EQ(error->message(), "Maintenance");
    EXPECT_EQ(requests(), 3);
}

TEST_F(GatewayFetchTest, AReplyWithoutMessageIsAFailure)
{
    // A success reply with no "message" fails to decode. fetch(3) shows it is retried like any
    // other failure before the decode error is reported.
    sim->setFault("/v1/api-gateways", FaultPlan{.body = QByteArray(R"({"data":["a"]})")});
    const auto outcome = fetch(3);
    ASSERT_TRUE(outcome.errorAs<HTTPClientError>());
    EXPECT_EQ(outcome.errorAs<HTTPClientError>()->kind(), HTTPClientError::Kind::responseSerializationFailed);
}

TEST_F(GatewayFetchTest, AClientGoneBetweenAttemptsEndsTheFetchWithoutAnotherAttempt)
{
    // The override has no count, so every attempt fails and a retry timer is armed after the first
    // one.
    sim->setFault("/v1/api-gateways", FaultPlan{.status = 500, .body = QByteArray("down")});
    auto outcome = std::make_shared<Outcome<QList<GatewayModel>>>();
    auto runner = detail::captureOutcome<QList<GatewayModel>>(repository->fetchGateways(), outcome);
    ASSERT_TRUE(waitUntil([&] { return requests() == 1 && clock.activeTimers() == 1; }));

    // The repository goes first because it was built on a reference to api. Destroying both while
    // the retry timer is pending must end the fetch as cancelled, disarm the timer, and leave the
    // single request.
    repository.reset();
    api.reset();

    ASSERT_TRUE(waitUntil([&] { return outcome->finished; }));
    EXPECT_TRUE(outcome->errorAs<TaskCancellationError>());
    EXPECT_EQ(clock.activeTimers(), 0) << "no attempt is pending";
    EXPECT_EQ(requests(), 1);
}
