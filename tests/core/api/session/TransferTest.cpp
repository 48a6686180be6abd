/*
 * Checks how APISession ends transfers that do not complete normally. Cases cover Qt network
 * errors mapped to transport kinds, deadlines on a manual clock, cancellation by token or
 * cancelAll, and destruction of the session or its container. Others cover reply-size caps,
 * connections cut mid-body, unparsable URLs, and CA trust taken from a run configuration. Calls
 * that must stay open use a fault that never answers, started through RunningTasks so the test can
 * act while they wait. Raw replies come from a loopback TCP server that writes bytes exactly as
 * given.
 */
#include <QMetaEnum>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include "core/container/ContainerClock.h"
#include "core/links/BundleInformation.h"
#include "SessionFixture.h"
#include "tests/support/ManualClock.h"

namespace {

using Kind = HTTPClientError::Kind;

class TransferTest : public SessionFixture
{
protected:
    // Keeps started calls running while the test goes on; their outcomes are shared with the test.
    RunningTasks running;

    // A call of /v1/slow, which the local service never answers, once it has reached the service.
    std::shared_ptr<Outcome<NameRecord>> unansweredCall(CancellationToken token = {})
    {
        // Without a reply the call stays open, so the test decides how it ends.
        sim->setFault("/v1/slow", FaultPlan{.action = FaultPlan::Action::NeverAnswer});
        auto outcome = running.start(session->performRequest<NameRecord>(get("/v1/slow"), url("/v1/slow"), token));
        // Returns only once the request has reached the service, so later steps act on a call in
        // flight.
        EXPECT_TRUE(waitUntil([&] { return !sim->requests("/v1/slow").isEmpty(); }));
        return outcome;
    }
    std::optional<HTTPClientError> failureOf(QCoro::Task<NameRecord> task)
    {
        const auto outcome = awaitOutcome(std::move(task));
        // A call that never ended fails the test here instead of reading as "no error".
        EXPECT_TRUE(outcome.finished);
        return outcome.errorAs<HTTPClientError>();
    }
    // A plain-HTTP server on loopback that answers every request with `reply`, as written,
    // then closes when `close` says so; returns the address of `path` on it.
    QString serveRaw(QByteArray reply, bool close, const QString &path)
    {
        EXPECT_TRUE(m_rawServer.listen(QHostAddress::LocalHost));
        // Each new connection gets a handler that discards what it read and writes the whole reply
        // after every read.
        QObject::connect(&m_rawServer, &QTcpServer::newConnection, &m_rawServer, [this, reply, close] {
            QTcpSocket *socket = m_rawServer.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, reply, close] {
                socket->readAll();
                socket->write(reply);
                socket->flush();
                if (close)
                    socket->disconnectFromHost();
            });
        });
        // Plain HTTP on the port the server was given, so these replies bypass both TLS and the
        // simulated service.
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_rawServer.serverPort()).arg(path);
    }

private:
    QTcpServer m_rawServer;
};

} // namespace

// One row per Qt error, with the transport kind expected for it.
struct TransportCase { QNetworkReply::NetworkError error; TransportError kind; };
class TransportKinds : public testing::TestWithParam<TransportCase> {};

TEST_P(TransportKinds, MapQtErrorsOntoTheRetryKinds)
{
    EXPECT_EQ(transportErrorFor(GetParam().error), GetParam().kind);
}

// Several Qt errors share a kind, and refused connections, unknown hosts and TLS handshake
// failures all map to other.
INSTANTIATE_TEST_SUITE_P(Session, TransportKinds, testing::Values(
    TransportCase{QNetworkReply::NoError, TransportError::none},
    TransportCase{QNetworkReply::TimeoutError, TransportError::timedOut},
    TransportCase{QNetworkReply::RemoteHostClosedError, TransportError::connectionLost},
    TransportCase{QNetworkReply::TemporaryNetworkFailureError, TransportError::connectionLost},
    TransportCase{QNetworkReply::NetworkSessionFailedError, TransportError::notConnected},
    TransportCase{QNetworkReply::UnknownNetworkError, TransportError::notConnected},
    TransportCase{QNetworkReply::OperationCanceledError, TransportError::cancelled},
    TransportCase{QNetworkReply::ConnectionRefusedError, TransportError::other},
    TransportCase{QNetworkReply::HostNotFoundError, TransportError::other},
    TransportCase{QNetworkReply::SslHandshakeFailedError, TransportError::other}),
    [](const auto &info) {
        // Names each case after the Qt enum key of its error.
        return std::string(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(info.param.error));
    });

TEST_F(TransferTest, TheDeadlineEndsAnUnansweredAttemptAsATimeOut)
{
    ManualClock clock;
    // The session is rebuilt so its timers run on the manual clock.
    configuration.clock = &clock;
    session = std::make_unique<APISession>(configuration, interceptor);
    const auto outcome = unansweredCall();
    // At 4999 ms the single timer still waits. The next millisecond reaches the 5000 ms deadline
    // and ends the attempt.
    clock.advance(4999ms);
    EXPECT_FALSE(outcome->finished);
    EXPECT_EQ(clock.activeTimers(), 1);
    clock.advance(1ms);
    ASSERT_TRUE(waitUntil([&] { return outcome->finished; }));
    const auto error = outcome->errorAs<HTTPClientError>();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), Kind::sessionTaskFailed);
    EXPECT_EQ(error->transportError(), TransportError::timedOut);
    ASSERT_EQ(interceptor->contexts.size(), 1); // a time-out is the retrier's to judge
    // A time-out carries no HTTP status.
    EXPECT_FALSE(interceptor->contexts[0].statusCode);
}

TEST_F(TransferTest, ACancelledTokenEndsTheCallAndIsNeverRetried)
{
    interceptor->decide = [](const RetryContext &) { return RetryDecision::retryAt(); };
    CancellationToken token;
    const auto outcome = unansweredCall(token);
    // Cancelling the token aborts the request in flight, and the retrier is never asked even
    // though decide would retry.
    token.cancel();
    ASSERT_TRUE(waitUntil([&] { return outcome->finished; }));
    const auto error = outcome->errorAs<HTTPClientError>();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), Kind::explicitlyCancelled);
    EXPECT_EQ(error->transportError(), TransportError::cancelled);
    EXPECT_TRUE(interceptor->contexts.isEmpty());

    // a token cancelled beforehand sends nothing
    sim->clearRequests();
    // The same token, already cancelled, fails the next call before any request is recorded.
    EXPECT_EQ(failureOf(session->performRequest<NameRecord>(get("/v1/slow"), url("/v1/slow"), token))->kind(),
              Kind::explicitlyCancelled);
    EXPECT_TRUE(sim->requests().isEmpty());
}

TEST_F(TransferTest, DestroyingTheSessionEndsItsCallsAsCancelled)
{
    const auto outcome = unansweredCall();
    // Destroying the session ends the still-waiting call as cancelled.
    session.reset();
    ASSERT_TRUE(waitUntil([&] { return outcome->finished; }));
    EXPECT_EQ(outcome->errorAs<HTTPClientError>()->kind(), Kind::explicitlyCancelled);
}

TEST_F(TransferTest, ACallOfAContainersSessionEndsWithContainerGoneOnceTheContainerWent)
{
    // the session of a container's service, on the container's clock, goes with it
    auto container = std::make_unique<AppContext>();
    // The clock is tied to the container's lifetime owner, which is how the call learns that the
    // container went.
    ContainerClock clock(Clock::system(), container->lifetimeOwner());
    configuration.clock = &clock;
    session = std::make_unique<APISession>(configuration, interceptor);
    const auto outcome = unansweredCall();
    // The container goes before the session. The outcome is therefore ContainerGone, not the
    // cancellation that destroying the session alone gives.
    container.reset();
    session.reset();
    ASSERT_TRUE(waitUntil([&] { return outcome->finished; }));
    EXPECT_TRUE(outcome->errorAs<ContainerGone>()) << "the caller would go on as after a cancellation";
}

TEST_F(TransferTest, CancelAllAbortsEveryCallInFlight)
{
    sim->setFault("/v1/slow", FaultPlan{.action = FaultPlan::Action::NeverAnswer});
    auto first = std::make_shared<Outcome<void>>();
    auto second = std::make_shared<Outcome<void>>();
    // Both calls are captured into shared outcomes directly, so the test sees them finish.
    auto a = detail::captureOutcome<void>(session->performRequestWithoutResponse(get("/v1/slow"), url("/v1/slow")), first);
    auto b = detail::captureOutcome<void>(session->performRequestWithoutResponse(get("/v1/slow"), url("/v1/slow")), second);
    // Waits until both calls reached the service, so cancelAll acts on two calls in flight.
    ASSERT_TRUE(waitUntil([&] { return sim->requests("/v1/slow").size() == 2; }));
    session->cancelAll();
    ASSERT_TRUE(waitUntil([&] { return first->finished && second->finished; }));
    EXPECT_EQ(first->errorAs<HTTPClientError>()->kind(), Kind::explicitlyCancelled);
    EXPECT_EQ(second->errorAs<HTTPClientError>()->kind(), Kind::explicitlyCancelled);
}

TEST_F(TransferTest, RefusesARepliesLargerThanTheCap)
{
    // A 9 MiB body exceeds the cap of the default configuration.
    answer("/v1/huge", 200, QByteArray(9 * 1024 * 1024, 'x'));
    const auto error = failureOf(session->performRequest<NameRecord>(get("/v1/huge"), url("/v1/huge")));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), Kind::responseTooLarge);
}

TEST_F(TransferTest, ACapBelowAnUndeclaredLengthStopsWhileReading)
{
    // No Content-Length: the cap is met while the body streams in.
    const QString address =
        serveRaw("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n"
                     + QByteArray(64 * 1024, 'x'),
                 false, QStringLiteral("/v1/stream"));
    // A 16 KiB cap against 64 KiB of body with no declared length, so the cap can only be met
    // while reading.
    configuration.maximumReplyBytes = 16 * 1024;
    session = std::make_unique<APISession>(configuration, interceptor);
    const auto error = failureOf(session->performRequest<NameRecord>(get("/v1/stream"), address));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), Kind::responseTooLarge);
}

TEST_F(TransferTest, AConnectionClosedMidBodyIsALostConnectionWithItsStatus)
{
    // Declares 100 bytes but sends only 8 of them and closes, after the status line was already
    // read.
    const QString address = serveRaw("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"data\":", true,
                                     QStringLiteral("/v1/cut"));
    const auto error = failureOf(session->performRequest<NameRecord>(get("/v1/cut"), address));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), Kind::sessionTaskFailed);
    EXPECT_EQ(error->transportError(), TransportError::connectionLost);
    ASSERT_EQ(interceptor->contexts.size(), 1);
    // The retrier sees the 200 that arrived before the cut.
    EXPECT_EQ(interceptor->contexts[0].statusCode, 200);
}

TEST_F(TransferTest, UrlsThatDoNotParseFailBeforeAnythingIsSent)
{
    // Free text, a relative path and a scheme with no host must each fail as invalidURL.
    for (const QString &bad : {QStringLiteral("not a url"), QStringLiteral("/v1/relative"), QStringLiteral("https://")}) {
        const auto error = failureOf(session->performRequest<NameRecord>(get("/v1/x"), bad));
        ASSERT_TRUE(error) << bad.toStdString();
        EXPECT_EQ(error->kind(), Kind::invalidURL) << bad.toStdString();
    }
    EXPECT_TRUE(sim->requests().isEmpty());
    // Neither the service nor adapt is reached.
    EXPECT_TRUE(interceptor->adaptedSessions.isEmpty());
}

TEST_F(TransferTest, TrustsTheRunConfigurationsTestCaOnlyWhenNamed)
{
    answer("/v1/name", 200, R"({"data":{"name":"a"},"message":"ok"})");
    const auto nameWith = [&](const QJsonObject &runConfiguration) {
        // A session built only from the bundle's run configuration, without the fixture's CA.
        APISession bundled(SessionConfiguration::fromBundle(BundleInformation(runConfiguration)));
        return awaitOutcome(bundled.performRequest<NameRecord>(get("/v1/name"), url("/v1/name")));
    };
    // Naming the service's CA file lets the TLS connection succeed.
    EXPECT_TRUE(nameWith({{"TRUSTED_CA_FILE", sim->caCertificatePath()}}).ok());
    // No entry, an empty path or a missing file all leave the test CA untrusted, so the handshake
    // fails as a task failure.
    for (const QJsonObject &untrusting : {QJsonObject{}, QJsonObject{{"TRUSTED_CA_FILE", ""}},
                                          QJsonObject{{"TRUSTED_CA_FILE", "/nonexistent/ca.pem"}}}) {
        const auto outcome = nameWith(untrusting);
        ASSERT_TRUE(outcome.errorAs<HTTPClientError>());
        EXPECT_EQ(outcome.errorAs<HTTPClientError>()->kind(), Kind::sessionTaskFailed);
    }
}
