/*
 * Exercises the local service simulator through real HTTPS requests from a QNetworkAccessManager.
 * Handlers registered with sim->route answer the requests, and sim->requests records each one with
 * its gateway, method, headers and multipart parts. The fixture's send helper attaches the test
 * CA's SSL configuration and blocks in waitUntil until the reply finishes, so every assertion
 * looks at a finished reply. Fault plans set per path can replace status and body, close the
 * connection, delay, never answer, or hold a reply until releaseHeld. A plan lasts for its count
 * or until clearFaults. Other cases stop and restart a gateway, use the plain listener, and follow
 * the sign-in page back to the client with a one-time code checked through SimTokens.
 */
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslSocket>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include "tests/support/Harness.h"
#include "tests/support/SimFixture.h"
#include "tools/servicesim/modules/SimTokens.h"

namespace {

// Adds one network manager and a blocking send helper to SimFixture, which provides `sim`.
class ServiceSimTest : public SimFixture
{
protected:
    // Sends one request trusting only the test CA and waits for its end.
    std::unique_ptr<QNetworkReply> send(const QUrl &url, const QByteArray &method = "GET",
                                        const QByteArray &body = {})
    {
        QNetworkRequest request(url);
        // Without this configuration the handshake with the simulator fails, as
        // TlsFailsWithoutTheTestCa shows.
        request.setSslConfiguration(trustingTestCa());
        // The JSON content type goes on every request, GET included; the echo test checks that it
        // is recorded.
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        // sendCustomRequest takes any verb, so one helper serves both GET and POST; the unique_ptr
        // makes the caller own the reply.
        std::unique_ptr<QNetworkReply> reply(manager.sendCustomRequest(request, method, body));
        // The result of the wait is not checked. After a timeout the reply comes back unfinished,
        // and the caller's checks see that.
        waitUntil([&] { return reply->isFinished(); });
        return reply;
    }
    // Used by every request in a test and kept for the test's whole length.
    QNetworkAccessManager manager;
};

} // namespace

TEST_F(ServiceSimTest, AnswersARouteOverTlsTrustingOnlyTheTestCa)
{
    sim->route("POST", QStringLiteral("/v1/echo"), [](const SimRequest &request) {
        // The handler echoes the posted JSON inside the envelope, so {"a":1} comes back as data.a
        // == 1.
        return SimReply::envelope(QJsonDocument::fromJson(request.body).object());
    });
    // gatewayUrl(1) picks gateway 1, so the recorded request's gateway field must read 1.
    const auto reply = send(sim->gatewayUrl(1).resolved(QUrl(QStringLiteral("/v1/echo"))), "POST", R"({"a":1})");
    ASSERT_EQ(reply->error(), QNetworkReply::NoError) << reply->errorString().toStdString();
    const auto body = QJsonDocument::fromJson(reply->readAll()).object();
    EXPECT_EQ(body[QStringLiteral("data")].toObject()[QStringLiteral("a")].toInt(), 1);

    // Only requests to this path are counted, so exactly one means the request was recorded once.
    const auto recorded = sim->requests(QStringLiteral("/v1/echo"));
    ASSERT_EQ(recorded.size(), 1);
    EXPECT_EQ(recorded[0].gateway, 1);
    EXPECT_EQ(recorded[0].method, "POST");
    EXPECT_EQ(recorded[0].header("content-type"), "application/json");
}

TEST_F(ServiceSimTest, TlsFailsWithoutTheTestCa)
{
    // This request has no SSL configuration, so only the default trust store applies and the
    // handshake fails before any route sees it.
    QNetworkRequest request(sim->gatewayUrl(0).resolved(QUrl(QStringLiteral("/v1/anything"))));
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    waitUntil([&] { return reply->isFinished(); });
    EXPECT_EQ(reply->error(), QNetworkReply::SslHandshakeFailedError);
    // An empty record shows that a failed handshake leaves no request behind.
    EXPECT_TRUE(sim->requests().isEmpty());
}

TEST_F(ServiceSimTest, UnknownPathIs404InTheErrorEnvelope)
{
    // No route is registered for this path, yet the 404 still carries a JSON body with message and
    // code.
    const auto reply = send(sim->gatewayUrl(0).resolved(QUrl(QStringLiteral("/v1/nowhere"))));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
    const auto body = QJsonDocument::fromJson(reply->readAll()).object();
    EXPECT_TRUE(body.contains(QStringLiteral("message")));
    EXPECT_TRUE(body.contains(QStringLiteral("code")));
}

TEST_F(ServiceSimTest, FaultPlanReplacesStatusAndBodyForItsCount)
{
    sim->route("GET", QStringLiteral("/v1/x"), [](const SimRequest &) { return SimReply::envelope(1); });
    // With times = 1 only the first request gets 503 and "down"; the second request reaches the
    // route and gets 200.
    sim->setFault(QStringLiteral("/v1/x"), FaultPlan{.status = 503, .body = QByteArray("down"), .times = 1});
    const QUrl url = sim->gatewayUrl(0).resolved(QUrl(QStringLiteral("/v1/x")));
    auto first = send(url);
    EXPECT_EQ(first->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 503);
    EXPECT_EQ(first->readAll(), "down");
    auto second = send(url);
    EXPECT_EQ(second->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
}

TEST_F(ServiceSimTest, FaultActionsCloseDelayNeverAnswerAndHold)
{
    sim->route("GET", QStringLiteral("/v1/x"), [](const SimRequest &) { return SimReply::envelope(1); });
    const QUrl url = sim->gatewayUrl(0).resolved(QUrl(QStringLiteral("/v1/x")));

    // Qt resends a request whose connection closed before any answer: close every attempt.
    sim->setFault(QStringLiteral("/v1/x"), FaultPlan{.action = FaultPlan::Action::Close});
    EXPECT_EQ(send(url)->error(), QNetworkReply::RemoteHostClosedError);
    // The Close plan has no count, so it would stay in force for the following steps unless
    // cleared here.
    sim->clearFaults();

    // Only a delay is set: the reply still succeeds, and the wait covers at least 150 ms.
    sim->setFault(QStringLiteral("/v1/x"), FaultPlan{.delay = 150ms, .times = 1});
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_EQ(send(url)->error(), QNetworkReply::NoError);
    // The elapsed time also includes connecting and the handshake, so only a lower bound is
    // checked.
    EXPECT_GE(elapsed.elapsed(), 150);

    sim->setFault(QStringLiteral("/v1/x"), FaultPlan{.action = FaultPlan::Action::NeverAnswer, .times = 1});
    QNetworkRequest request(url);
    request.setSslConfiguration(trustingTestCa());
    // send would block until the reply finished, so this request is issued directly and left
    // pending.
    std::unique_ptr<QNetworkReply> pending(manager.get(request));
    // waitUntil returns false once the 300 ms run out without an answer.
    EXPECT_FALSE(waitUntil([&] { return pending->isFinished(); }, 300ms));

    // a held answer goes out on release, and only the held one
    sim->clearRequests();
    sim->setFault(QStringLiteral("/v1/x"), FaultPlan{.action = FaultPlan::Action::Hold, .times = 1});
    std::unique_ptr<QNetworkReply> held(manager.get(request));
    // Once the request is recorded, it has reached the simulator and is being held.
    ASSERT_TRUE(waitUntil([&] { return !sim->requests().isEmpty(); }));
    // The Hold plan's single count is already used, so this second request is answered normally
    // while the first one waits.
    EXPECT_EQ(send(url)->error(), QNetworkReply::NoError);
    EXPECT_FALSE(held->isFinished());
    sim->releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return held->isFinished(); }));
    EXPECT_EQ(held->error(), QNetworkReply::NoError);
    // The released answer has the same body as a fresh, normal answer from the same route.
    EXPECT_EQ(held->readAll(), send(url)->readAll());
}

TEST_F(ServiceSimTest, StoppedGatewayRefusesConnections)
{
    sim->stopGateway(2);
    // A stopped gateway has no listener, so the connection is refused before any HTTP exchange.
    EXPECT_EQ(send(sim->gatewayUrl(2).resolved(QUrl(QStringLiteral("/v1/x"))))->error(),
              QNetworkReply::ConnectionRefusedError);
    // startGateway reports whether gateway 2 listens again.
    ASSERT_TRUE(sim->startGateway(2));
    // No route exists for /v1/x in this test, so the restarted gateway answers with the 404 that
    // Qt maps to ContentNotFoundError.
    EXPECT_EQ(send(sim->gatewayUrl(2).resolved(QUrl(QStringLiteral("/v1/x"))))->error(),
              QNetworkReply::ContentNotFoundError);
}

TEST_F(ServiceSimTest, RecordsMultipartPartsInOrder)
{
    // The boundary XyZ must match the one in the Content-Type header below. Each part's body ends
    // at the CRLF before the next boundary.
    const QByteArray body = "--XyZ\r\nContent-Disposition: form-data; name=\"message\"\r\n\r\nhello\r\n"
                            "--XyZ\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a.png\"\r\n"
                            "Content-Type: image/png\r\n\r\n\x89PNG\r\n--XyZ--\r\n";
    QNetworkRequest request(sim->gatewayUrl(0).resolved(QUrl(QStringLiteral("/v1/upload"))));
    request.setSslConfiguration(trustingTestCa());
    request.setHeader(QNetworkRequest::ContentTypeHeader, "multipart/form-data; boundary=XyZ");
    std::unique_ptr<QNetworkReply> reply(manager.post(request, body));
    waitUntil([&] { return reply->isFinished(); });
    // value(0) yields a default request when nothing was recorded, so the size check fails instead
    // of indexing out of range.
    const auto parts = sim->requests(QStringLiteral("/v1/upload")).value(0).parts;
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].name, "message");
    EXPECT_EQ(parts[0].body, "hello");
    EXPECT_EQ(parts[1].fileName, "a.png");
    EXPECT_EQ(parts[1].contentType, "image/png");
    EXPECT_EQ(parts[1].body, "\x89PNG");
}

TEST_F(ServiceSimTest, PlainListenerServesTheSameRoutes)
{
    sim->route("GET", QStringLiteral("/generate_204"), [](const SimRequest &) { return SimReply{.status = 204}; });
    // send sets an SSL configuration here too, but a plain URL does not use it.
    const auto reply = send(sim->plainUrl().resolved(QUrl(QStringLiteral("/generate_204"))));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 204);
    // The plain listener records its requests with gateway -1.
    EXPECT_EQ(sim->requests().value(0).gateway, -1);
}

TEST_F(ServiceSimTest, TheSignInPageSendsTheBrowserBackToTheClientWithAOneTimeCode)
{
    // The page repeats the redirect_url from the query in a hidden form field, which the next
    // check looks for.
    const QUrl page = sim->gatewayUrl(0).resolved(QUrl(QStringLiteral("/web/sign-in?redirect_url=varnhold://login")));
    const auto shown = send(page);
    ASSERT_EQ(shown->error(), QNetworkReply::NoError);
    EXPECT_TRUE(shown->readAll().contains(R"(name="redirect_url" value="varnhold://login")"));

    const auto post = [&](const QByteArray &form) {
        QNetworkRequest request(page.resolved(QUrl(QStringLiteral("/web/sign-in"))));
        request.setSslConfiguration(trustingTestCa());
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        // Manual redirects leave the 303 to the test instead of following it to the client's own
        // scheme.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        std::unique_ptr<QNetworkReply> reply(manager.post(request, form));
        waitUntil([&] { return reply->isFinished(); });
        return reply;
    };
    const auto status = [](const std::unique_ptr<QNetworkReply> &reply) {
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    };
    // a wrong password shows the page again; a return address outside the client is refused
    EXPECT_EQ(status(post("redirect_url=varnhold%3A%2F%2Flogin&email=user%40example.com&password=nope")), 401);
    // The password is right here, but a return address outside the client's scheme still gives
    // 400.
    EXPECT_EQ(status(post("redirect_url=https%3A%2F%2Fevil.example&email=user%40example.com&password=password")), 400);

    const auto signedIn = post("redirect_url=varnhold%3A%2F%2Flogin&email=user%40example.com&password=password");
    ASSERT_EQ(status(signedIn), 303);
    // The 303's Location header is the client callback, carrying a status and an exchange_token in
    // its query.
    const QUrl callback(QString::fromUtf8(signedIn->rawHeader("Location")));
    EXPECT_EQ(callback.scheme(), QStringLiteral("varnhold"));
    const QUrlQuery query(callback);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("status")), QStringLiteral("done"));
    // The code from the callback is exchanged through SimTokens with an empty second argument; a
    // value shows that it signs the account in.
    EXPECT_TRUE(SimTokens::of(*sim).exchange(query.queryItemValue(QStringLiteral("exchange_token")), {}).has_value());
}
