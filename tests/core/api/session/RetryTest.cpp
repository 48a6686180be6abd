/*
 * Checks how APISession works with its request interceptor across retries. Each attempt is adapted
 * again, and the retrier sees a RetryContext for every failure. The retrier may stop, send the
 * next attempt elsewhere, or never be asked at all. FaultPlan makes the simulated service fail a
 * set number of times before the canned reply, and the scripted interceptor records every
 * adaptation and context. Further tests cover multipart bodies kept across attempts, submit's
 * success and error rules, per-session identities, and URL parameter encoding.
 */
#include <gtest/gtest.h>

#include "core/api/session/ProfileSessionInvalidationState.h"
#include "core/model/APIError.h"
#include "SessionFixture.h"

namespace {

using Kind = HTTPClientError::Kind;

class RetryTest : public SessionFixture
{
protected:
    // Fails the first `failures` requests of `path` with 503, then answers with a record.
    void failFirst(const QString &path, int failures)
    {
        answer(path, 200, R"({"data":{"name":"after"},"message":"ok"})");
        // The fault takes the first failures requests. Once those are used up, the reply
        // registered by answer above serves the rest.
        sim->setFault(path, FaultPlan{.status = 503, .body = QByteArray("busy"), .times = failures});
    }
};

} // namespace

TEST_F(RetryTest, EveryRetryIsAdaptedAgainAndCountsUp)
{
    failFirst("/v1/flaky", 2);
    interceptor->decide = [](const RetryContext &) { return RetryDecision::retryAt(); };
    const auto outcome = awaitOutcome(session->performRequest<NameRecord>(get("/v1/flaky"), url("/v1/flaky")));
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.value->name, "after");

    const auto recorded = sim->requests("/v1/flaky");
    // Two 503 failures plus the final success make three attempts.
    ASSERT_EQ(recorded.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(recorded[i].header("X-Attempt"), QByteArray::number(i + 1));
    // Only failures reach the retrier, so the successful third attempt adds no context.
    ASSERT_EQ(interceptor->contexts.size(), 2);
    EXPECT_EQ(interceptor->contexts[0].retryCount, 0);
    EXPECT_EQ(interceptor->contexts[1].retryCount, 1);
    EXPECT_EQ(interceptor->contexts[0].statusCode, 503);
    EXPECT_EQ(interceptor->contexts[0].error.responseCode(), 503);
    EXPECT_EQ(interceptor->contexts[0].sessionIdentity, session->identity());
    // The context holds the adapted request that failed, with its stamped header.
    EXPECT_EQ(interceptor->contexts[0].request.rawHeader("X-Attempt"), "1");
}

TEST_F(RetryTest, TheLastFailureStandsWhenTheRetrierStops)
{
    failFirst("/v1/flaky", 5);
    // Five faults are queued, but retries are allowed only at counts 0 and 1. At count 2 the
    // retrier stops, so three requests go out and the third 503 is the result.
    interceptor->decide = [](const RetryContext &context) {
        return context.retryCount < 2 ? RetryDecision::retryAt() : RetryDecision::doNotRetry();
    };
    const auto outcome = awaitOutcome(session->performRequestWithoutResponse(get("/v1/flaky"), url("/v1/flaky")));
    ASSERT_TRUE(outcome.errorAs<HTTPClientError>());
    EXPECT_EQ(outcome.errorAs<HTTPClientError>()->responseCode(), 503);
    EXPECT_EQ(sim->requests("/v1/flaky").size(), 3);
}

TEST_F(RetryTest, ARetryMayGoToAnotherGateway)
{
    answer("/v1/state", 200, R"({"data":{"name":"moved"},"message":"ok"})");
    sim->stopGateway(0);
    const QString second = url("/v1/state", 1);
    interceptor->decide = [second](const RetryContext &context) {
        // Gateway 0 is stopped, so the attempt fails without any HTTP status.
        EXPECT_FALSE(context.statusCode);
        return RetryDecision::retryAt(QUrl(second));
    };
    const auto outcome = awaitOutcome(session->performRequest<NameRecord>(get("/v1/state"), url("/v1/state", 0)));
    ASSERT_TRUE(outcome.ok());
    const auto recorded = sim->requests("/v1/state");
    // The stopped gateway records nothing, so the one recorded request is the retry on gateway 1.
    ASSERT_EQ(recorded.size(), 1);
    EXPECT_EQ(recorded[0].gateway, 1);
}

TEST_F(RetryTest, ARefusedAdaptationFailsWithoutSendingOrRetrying)
{
    answer("/v1/name", 200, R"({"data":{"name":"a"},"message":"ok"})");
    // adapt throws this before stamping the request or sending anything.
    interceptor->refuseWith = std::runtime_error("Request blocked: logout in progress");
    interceptor->decide = [](const RetryContext &) { return RetryDecision::retryAt(); };
    const auto outcome = awaitOutcome(session->performRequest<NameRecord>(get("/v1/name"), url("/v1/name")));
    const auto error = outcome.errorAs<HTTPClientError>();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), Kind::requestAdaptationFailed);
    EXPECT_TRUE(error->description().contains("Request blocked: logout in progress"));
    EXPECT_TRUE(error->underlyingError());
    EXPECT_TRUE(sim->requests().isEmpty());
    // An adaptation failure is not offered to the retrier, even though decide would retry.
    EXPECT_TRUE(interceptor->contexts.isEmpty());
}

TEST_F(RetryTest, MultipartPartsArriveInOrderOnEveryAttempt)
{
    failFirst("/v1/issue-reports", 1);
    interceptor->decide = [](const RetryContext &) { return RetryDecision::retryAt(); };
    const MultipartFormData form{
        {"email", "a@b.c"}, {"type", "connection"}, {"message", "It drops"}, {"errorMessage", ""},
        {"log", "line\r\n--not-a-boundary", "log.txt", "text/plain"}};
    const auto outcome = awaitOutcome(session->submit(APIRequest::multipart(url("/v1/issue-reports"), form)));
    ASSERT_TRUE(outcome.ok());
    const auto recorded = sim->requests("/v1/issue-reports");
    ASSERT_EQ(recorded.size(), 2);
    for (const SimRequest &request : recorded) {
        // Each attempt must still announce a multipart body with its boundary.
        EXPECT_TRUE(request.header("Content-Type").startsWith("multipart/form-data; boundary="));
        ASSERT_EQ(request.parts.size(), form.size());
        for (int i = 0; i < form.size(); ++i) {
            EXPECT_EQ(request.parts[i].name, form[i].name.toUtf8());
            EXPECT_EQ(request.parts[i].body, form[i].body);
            EXPECT_EQ(request.parts[i].fileName, form[i].fileName.toUtf8());
            EXPECT_EQ(request.parts[i].contentType, form[i].contentType);
        }
    }
}

TEST_F(RetryTest, SubmitSucceedsOnAny2xxAndReportsTheServiceError)
{
    // An empty 200 body is a success for submit, unlike performRequest with a NameRecord, which
    // fails to decode it.
    answer("/v1/feature-suggestions", 200, "");
    TargetType suggestion{"/v1/feature-suggestions", HttpMethod::post, {{"Content-Type", "application/json"}},
                          QJsonObject{{"email", "a@b.c"}, {"message", "more cities"}}, ParameterEncoding::jsonBody};
    EXPECT_TRUE(awaitOutcome(session->submit(APIRequest::from(suggestion, url("/v1/feature-suggestions")))).ok());

    // A 500 with a known code and a message becomes an APIError whose code maps to
    // serverNotAvailable.
    answer("/v1/feature-suggestions", 500, R"({"message":"Try later","code":"server_not_available"})");
    const auto refused = awaitOutcome(session->submit(APIRequest::from(suggestion, url("/v1/feature-suggestions"))));
    ASSERT_TRUE(refused.errorAs<APIError>());
    EXPECT_EQ(refused.errorAs<APIError>()->code(), APIError::ErrorCode::serverNotAvailable);

    // A 500 without a decodable service error stays a client error carrying the status.
    answer("/v1/feature-suggestions", 500, "<html>oops</html>");
    const auto broken = awaitOutcome(session->submit(APIRequest::from(suggestion, url("/v1/feature-suggestions"))));
    ASSERT_TRUE(broken.errorAs<HTTPClientError>());
    EXPECT_EQ(broken.errorAs<HTTPClientError>()->responseCode(), 500);
}

TEST(SessionIdentity, IsDistinctPerSessionAndInvalidationIsRemembered)
{
    APISession first;
    APISession second;
    // Two sessions made in a row get different identities.
    EXPECT_NE(first.identity(), second.identity());
    EXPECT_FALSE(ProfileSessionInvalidationState::shared().wasInvalidated(first.identity()));
    // The invalidation state is a shared object keyed by identity, so marking one session leaves
    // the other unmarked.
    ProfileSessionInvalidationState::shared().markInvalidated(first.identity());
    EXPECT_TRUE(ProfileSessionInvalidationState::shared().wasInvalidated(first.identity()));
    EXPECT_FALSE(ProfileSessionInvalidationState::shared().wasInvalidated(second.identity()));
}

TEST(RequestEncoding, UrlEncodingPutsParametersInTheQueryOrAFormBody)
{
    TargetType query{"/v1/q", HttpMethod::get, {}, QJsonObject{{"city", "São Paulo"}, {"n", 2}}, ParameterEncoding::url};
    // For a GET, parameters go into the query. The UTF-8 bytes of the "ã" become %C3%A3 and the
    // space becomes %20, not a plus.
    EXPECT_EQ(APIRequest::from(query, "https://h/v1/q").url, "https://h/v1/q?city=S%C3%A3o%20Paulo&n=2");
    query.parameters.reset();
    // Without parameters, an existing query is kept as given and no body is set.
    EXPECT_EQ(APIRequest::from(query, "https://h/v1/q?x=1").url, "https://h/v1/q?x=1");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(APIRequest::from(query, "https://h/v1/q").body));

    TargetType form{"/v1/f", HttpMethod::post, {}, QJsonObject{{"a", "b c"}}, ParameterEncoding::url};
    const APIRequest request = APIRequest::from(form, "https://h/v1/f");
    // For a POST the same encoding goes into a form body, and the form Content-Type header is
    // added.
    EXPECT_EQ(std::get<QByteArray>(request.body), "a=b%20c");
    EXPECT_EQ(request.headers.value("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
}
