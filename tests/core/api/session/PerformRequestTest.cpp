/*
 * Checks APISession's two request operations against the simulated service from SessionFixture.
 * performRequest decodes the reply into a NameRecord, while performRequestWithoutResponse only
 * judges how the call ended. Each test registers a canned reply with answer or sim->route, awaits
 * the call, then inspects what the service recorded or what the shared VPNDebugLogger captured.
 * ReplyTable drives one table of replies through both operations, so each row states how each of
 * them must end for the same status and body.
 */
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "core/diagnostics/VPNDebugLogger.h"
#include "core/model/APIError.h"
#include "SessionFixture.h"

namespace {

using Kind = HTTPClientError::Kind;

class PerformRequestTest : public SessionFixture
{
protected:
    // The newest entries of the shared diagnostic log, once the queued appends landed.
    QList<DebugEvent> lastEvents(int count)
    {
        // Log appends arrive queued, so pending events are processed first. Without this the
        // newest entries would be missing and the last count entries would be older ones.
        pumpEvents();
        // Takes the last count entries of the log, newest at the end.
        return VPNDebugLogger::shared().events().mid(VPNDebugLogger::shared().events().size() - count);
    }
};

} // namespace

TEST_F(PerformRequestTest, GetWithoutParametersKeepsTheUrlAndSendsNoBody)
{
    answer("/v1/name", 200, R"({"data":{"name":"ams"},"message":"ok"})");
    const auto outcome = awaitOutcome(session->performRequest<NameRecord>(get("/v1/name"), url("/v1/name")));
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.value->name, "ams");
    const auto recorded = sim->requests("/v1/name");
    ASSERT_EQ(recorded.size(), 1);
    EXPECT_EQ(recorded[0].method, "GET");
    // With URL encoding and no parameters, the address is sent unchanged, so the query stays
    // empty.
    EXPECT_TRUE(recorded[0].query.isEmpty());
    EXPECT_TRUE(recorded[0].body.isEmpty());
    // The header comes from the target built by get, even though there is no body.
    EXPECT_EQ(recorded[0].header("Content-Type"), "application/json");
}

TEST_F(PerformRequestTest, PostSendsCompactJsonOnlyWithParameters)
{
    answer("/v1/post", 200, R"({"data":{"name":"x"},"message":"ok"})");
    TargetType post{"/v1/post", HttpMethod::post, {{"Content-Type", "application/json"}},
                    QJsonObject{{"email", "a@b.c"}, {"count", 2}}, ParameterEncoding::jsonBody};
    ASSERT_TRUE(awaitOutcome(session->performRequestWithoutResponse(post, url("/v1/post"))).ok());
    // Clearing the parameters leaves the same POST with nothing to encode, so the second request
    // must carry an empty body.
    post.parameters.reset();
    ASSERT_TRUE(awaitOutcome(session->performRequestWithoutResponse(post, url("/v1/post"))).ok());

    const auto recorded = sim->requests("/v1/post");
    ASSERT_EQ(recorded.size(), 2);
    EXPECT_EQ(recorded[0].method, "POST");
    // None of the field values contain a space, so any space would come from indented JSON output.
    EXPECT_FALSE(recorded[0].body.contains(' '));
    EXPECT_EQ(QJsonDocument::fromJson(recorded[0].body).object(), (QJsonObject{{"email", "a@b.c"}, {"count", 2}}));
    EXPECT_TRUE(recorded[1].body.isEmpty());
}

TEST_F(PerformRequestTest, LogsTheRequestWithItsMethodAndTheResponseWithoutIt)
{
    answer("/v1/logged", 200, R"({"data":{"name":"x"},"message":"ok"})");
    // This GET handler takes the place of the one registered by answer, as the expected X-Dc-Id
    // line shows. Its extra header is repeated in the response log entry.
    sim->route("GET", "/v1/logged", [](const SimRequest &) {
        SimReply reply{200, R"({"data":{"name":"x"},"message":"ok"})"};
        reply.headers.append({QByteArray("X-Dc-Id"), QByteArray("dc-7")});
        return reply;
    });
    ASSERT_TRUE(awaitOutcome(session->performRequest<NameRecord>(get("/v1/logged"), url("/v1/logged"))).ok());
    const auto events = lastEvents(2);
    EXPECT_EQ(events[0].type, DebugEvent::EventType::networkRequest);
    // The request entry puts the method before the address; the response entry below does not.
    EXPECT_EQ(events[0].message, "🌐 Network Request\nURL: GET " + url("/v1/logged"));
    EXPECT_EQ(events[1].type, DebugEvent::EventType::networkResponse);
    // The body above is 36 bytes long. The duration varies per run, so only the text up to it is
    // compared.
    EXPECT_TRUE(events[1].message.startsWith("✅ Network Response (200)\nURL: " + url("/v1/logged") + "\nX-Dc-Id: dc-7\n"
                                             "Response Size: 36 bytes\nDuration: "))
        << events[1].message.toStdString();
}

TEST_F(PerformRequestTest, AFailureWithoutResponseIsLoggedWithStatusZero)
{
    // With gateway 1 down there is no HTTP reply. The session reports a task failure and logs
    // status 0 with a size of 0 bytes.
    sim->stopGateway(1);
    const auto outcome = awaitOutcome(session->performRequest<NameRecord>(get("/v1/x"), url("/v1/x", 1)));
    ASSERT_TRUE(outcome.finished);
    const auto error = outcome.errorAs<HTTPClientError>();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), Kind::sessionTaskFailed);
    // The fixed head up to "URL: " is 28 UTF-16 units, the emoji counting as one, so 40 characters
    // cover it plus the first 12 of the address.
    EXPECT_EQ(lastEvents(1)[0].message.left(40), QStringLiteral("❌ Network Response (0)\nURL: ") + url("/v1/x", 1).left(12));
    EXPECT_TRUE(lastEvents(1)[0].message.contains("Response Size: 0 bytes"));
}

// How each reply ends for both operations.
struct ReplyCase
{
    const char *name;
    int status;
    QByteArray body;
    // performRequest: an APIError with this message, or a client error of this kind
    std::optional<QString> apiError;
    std::optional<Kind> clientError;
    // performRequestWithoutResponse: none for success, else the kind
    std::optional<Kind> withoutResponse;
    // Expected responseCode of the client error. It is compared only when clientError is set, so
    // APIError rows leave it empty.
    std::optional<int> responseCode = std::nullopt;
};

class ReplyTable : public PerformRequestTest, public testing::WithParamInterface<ReplyCase> {};

TEST_P(ReplyTable, EndsInTheRecordTheServiceErrorOrTheClientError)
{
    const ReplyCase &c = GetParam();
    // The same route answers both calls below, so one row states both endings.
    answer("/v1/case", c.status, c.body);

    const auto decoded = awaitOutcome(session->performRequest<NameRecord>(get("/v1/case"), url("/v1/case")));
    ASSERT_TRUE(decoded.finished);
    // apiError is tested first, so a row naming both would expect only the APIError.
    if (c.apiError) {
        const auto error = decoded.errorAs<APIError>();
        ASSERT_TRUE(error) << "expected an APIError";
        EXPECT_EQ(error->message(), *c.apiError);
    } else if (c.clientError) {
        const auto error = decoded.errorAs<HTTPClientError>();
        ASSERT_TRUE(error) << "expected a client error";
        EXPECT_EQ(error->kind(), *c.clientError);
        EXPECT_EQ(error->responseCode(), c.responseCode);
    } else {
        EXPECT_TRUE(decoded.ok());
    }

    const auto bare = awaitOutcome(session->performRequestWithoutResponse(get("/v1/case"), url("/v1/case")));
    ASSERT_TRUE(bare.finished);
    if (c.withoutResponse) {
        const auto error = bare.errorAs<HTTPClientError>();
        ASSERT_TRUE(error) << "expected a client error";
        EXPECT_EQ(error->kind(), *c.withoutResponse);
    } else {
        EXPECT_TRUE(bare.ok());
    }
}

// A known code with a message. It is used with both 200 and 404 to show that performRequest yields
// the APIError either way, while performRequestWithoutResponse fails only on the 404.
const QByteArray limitBody = R"({"message":"Too many devices","code":"connection_limit_reached"})";

// Rows read: name, status, body, decoded ending, bare ending, code. emptyOk and noContent fail to
// decode yet pass without a response. unknownCode400 differs from the known code only in letter
// case, and codeWithoutMessage401 lacks a message; both stay client errors. The lambda names each
// case after its name field.
INSTANTIATE_TEST_SUITE_P(Session, ReplyTable, testing::Values(
    ReplyCase{"record", 200, R"({"data":{"name":"a"},"message":"ok","extra":1})", {}, {}, {}},
    ReplyCase{"emptyOk", 200, "", {}, Kind::responseSerializationFailed, {}},
    ReplyCase{"noContent", 204, "", {}, Kind::responseSerializationFailed, {}},
    ReplyCase{"apiErrorWith200", 200, limitBody, QStringLiteral("Too many devices"), {}, {}},
    ReplyCase{"nullData", 200, R"({"data":null,"message":"ok"})", {}, Kind::responseSerializationFailed, {}},
    ReplyCase{"htmlWith200", 200, "<html><body>hi</body></html>", {}, Kind::responseSerializationFailed, {}},
    ReplyCase{"apiErrorWith404", 404, limitBody, QStringLiteral("Too many devices"), {},
              Kind::responseValidationFailed},
    ReplyCase{"htmlErrorPage500", 500, "<html><h1>Internal Server Error</h1></html>", {},
              Kind::responseValidationFailed, Kind::responseValidationFailed, 500},
    ReplyCase{"empty503", 503, "", {}, Kind::responseValidationFailed, Kind::responseValidationFailed, 503},
    ReplyCase{"unknownCode400", 400, R"({"message":"x","code":"Connection_Limit_Reached"})", {},
              Kind::responseValidationFailed, Kind::responseValidationFailed, 400},
    ReplyCase{"codeWithoutMessage401", 401, R"({"code":"unauthorized"})", {}, Kind::responseValidationFailed,
              Kind::responseValidationFailed, 401}),
    [](const auto &info) { return std::string(info.param.name); });
