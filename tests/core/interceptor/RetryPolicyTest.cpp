/*
 * Table test of shouldRetryForError, which maps a transport failure or HTTP status plus the
 * request path to a RetryAction. errorFor builds the HTTPClientError for each failure kind. The
 * rows show timeouts, lost and absent connections retried except on /v1/my-ip, and other transport
 * errors not retried. Unanswered or refused /v1/connect and /v1/state switch gateway, 401 always
 * asks for a refresh, and other statuses are not retried.
 */
#include <gtest/gtest.h>

#include "core/interceptor/RetryPolicy.h"

namespace {

// refused stands for any transport failure outside the three named ones; errorFor maps it to
// TransportError::other.
enum class Failure { timedOut, connectionLost, notConnected, refused, status };

HTTPClientError errorFor(Failure failure, std::optional<int> status)
{
    switch (failure) {
    case Failure::timedOut: return HTTPClientError::sessionTaskFailed(TransportError::timedOut, {});
    case Failure::connectionLost: return HTTPClientError::sessionTaskFailed(TransportError::connectionLost, {});
    case Failure::notConnected: return HTTPClientError::sessionTaskFailed(TransportError::notConnected, {});
    case Failure::refused: return HTTPClientError::sessionTaskFailed(TransportError::other, {});
    // A status case without a status builds a validation error with code 0.
    case Failure::status: return HTTPClientError::validationFailed(status.value_or(0));
    }
    // Reached only if failure holds a value outside the listed enumerators.
    return HTTPClientError::cancelled();
}

struct PolicyCase
{
    const char *name;
    Failure failure;
    // Passed to the policy alongside the error; the timedOut rows with 200 show the transport
    // error decides even when a status is present.
    std::optional<int> status;
    const char *path;
    RetryAction expected;
};

class RetryPolicyTable : public testing::TestWithParam<PolicyCase>
{
};

} // namespace

TEST_P(RetryPolicyTable, DecidesByResponseErrorAndPath)
{
    const auto &[name, failure, status, path, expected] = GetParam();
    // For status rows the code appears twice, inside the error and as the separate argument.
    EXPECT_EQ(shouldRetryForError(errorFor(failure, status), status, QLatin1String(path)), expected);
}

INSTANTIATE_TEST_SUITE_P(Interceptor, RetryPolicyTable, testing::Values(
    PolicyCase{"timeoutRetried", Failure::timedOut, std::nullopt, "/v1/statistics", RetryAction::retry},
    PolicyCase{"connectionLostRetried", Failure::connectionLost, std::nullopt, "/v1/servers", RetryAction::retry},
    PolicyCase{"notConnectedRetried", Failure::notConnected, std::nullopt, "/v1/cities", RetryAction::retry},
    PolicyCase{"myIpTimeoutNotRetried", Failure::timedOut, std::nullopt, "/v1/my-ip", RetryAction::doNotRetry},
    PolicyCase{"refusedNotRetried", Failure::refused, std::nullopt, "/v1/statistics", RetryAction::doNotRetry},
    PolicyCase{"connectUnansweredSwitches", Failure::timedOut, std::nullopt, "/v1/connect", RetryAction::switchGateway},
    PolicyCase{"connectRefusedSwitches", Failure::refused, std::nullopt, "/v1/connect", RetryAction::switchGateway},
    PolicyCase{"stateUnansweredSwitches", Failure::timedOut, std::nullopt, "/v1/state", RetryAction::switchGateway},
    PolicyCase{"connectStatusNotSwitched", Failure::status, 503, "/v1/connect", RetryAction::doNotRetry},
    PolicyCase{"unauthorizedRefreshes", Failure::status, 401, "/v1/statistics", RetryAction::refreshToken},
    PolicyCase{"connectUnauthorizedRefreshes", Failure::status, 401, "/v1/connect", RetryAction::refreshToken},
    PolicyCase{"serverErrorNotRetried", Failure::status, 500, "/v1/statistics", RetryAction::doNotRetry},
    PolicyCase{"timeoutWithResponseRetried", Failure::timedOut, 200, "/v1/statistics", RetryAction::retry},
    PolicyCase{"myIpTimeoutWithResponse", Failure::timedOut, 200, "/v1/my-ip", RetryAction::doNotRetry}),
    [](const auto &info) { return std::string(info.param.name); });
