/*
 * Checks the contact-us repository against the simulated service. It covers which multipart parts
 * an issue report sends and in what order, which reply statuses count as sent, and how account
 * deletion reads the service's success flag. It also covers how missing tokens or keychain read
 * failures change what goes out. Each test builds the API service on a fresh session, with the
 * repository over it and the fixture's keychain.
 */
#include <gtest/gtest.h>

#include "ClientsFixture.h"
#include "core/api/clients/contactus/ContactUsAPIService.h"
#include "core/api/clients/contactus/ContactUsRepository.h"
#include "core/model/APIError.h"
#include "tests/support/Harness.h"

namespace {

class ContactUsTest : public ClientsFixture
{
public:
    void SetUp() override
    {
        ClientsFixture::SetUp();
        api = std::make_unique<ContactUsAPIService>(newSession(), gateway);
        repository = std::make_unique<ContactUsRepository>(*api, keychain);
    }
    // Gives the names of the multipart parts, in order, from the single request received on
    // `path`; the test fails if there was not exactly one.
    QList<QByteArray> partNames(const QString &path) const
    {
        QList<QByteArray> names;
        for (const SimPart &part : onlyRequest(path).parts)
            names.append(part.name);
        return names;
    }
    std::unique_ptr<ContactUsAPIService> api;
    std::unique_ptr<ContactUsRepository> repository;
};

const QString reports = QStringLiteral("/v1/issue-reports");
const QString suggestions = QStringLiteral("/v1/feature-suggestions");
const QString deletion = QStringLiteral("/v1/account/delete-request");

} // namespace

TEST_F(ContactUsTest, ReportSendsPresentFieldsInOrderAsPlainParts)
{
    // The error field is nullopt, so five parts are expected with it left out. The message holds a
    // non-ASCII character, which checks that the part body is UTF-8.
    ReportIssue report{QStringLiteral("a@b.c"), QStringLiteral("speed"), QStringLiteral("Slow in Zürich"),
                       std::nullopt, QStringLiteral("Germany"), QStringLiteral("Telekom")};
    ASSERT_TRUE(awaitOutcome(repository->sendReportedIssue(report)).ok());
    EXPECT_EQ(partNames(reports), (QList<QByteArray>{"email", "type", "message", "country", "internetProvider"}));
    const SimPart message = onlyRequest(reports).parts.at(2);
    EXPECT_EQ(message.body, QStringLiteral("Slow in Zürich").toUtf8());
    // A plain part carries neither a file name nor a content type.
    EXPECT_TRUE(message.fileName.isEmpty());
    EXPECT_TRUE(message.contentType.isEmpty());
    EXPECT_FALSE(onlyRequest(reports).hasHeader("Authorization"));
}

TEST_F(ContactUsTest, ReportSendsEmptyOptionalFieldsAsEmptyParts)
{
    // Starts from an empty request log so that only this report is counted.
    sim->clearRequests();
    // Empty QStrings, unlike nullopt, are sent as empty parts, so all six fields appear: part 3 is
    // the error message and part 5 is the last optional field.
    ReportIssue report{QStringLiteral("a@b.c"), QStringLiteral("other"), QStringLiteral("m"), QString(), QString(), QString()};
    ASSERT_TRUE(awaitOutcome(repository->sendReportedIssue(report)).ok());
    const auto parts = onlyRequest(reports).parts;
    ASSERT_EQ(parts.size(), 6);
    EXPECT_EQ(parts[3].name, "errorMessage");
    EXPECT_TRUE(parts[3].body.isEmpty());
    EXPECT_TRUE(parts[5].body.isEmpty());
}

// Any 2xx is sent, with or without a body; anything else fails, as the service's error when its body is one.
struct SentCase
{
    const char *name;
    int status;
    const char *body;
    // The outcome that both the suggestion and the report must end with.
    enum { sent, apiError, clientError } expected;
};

class SuggestionReplies : public ContactUsTest, public testing::WithParamInterface<SentCase>
{
};

TEST_P(SuggestionReplies, OnlyA2xxCountsAsSent)
{
    const SentCase &c = GetParam();
    // The same status and body are forced on both endpoints, so one case checks suggestions and
    // reports alike.
    for (const QString &path : {suggestions, reports})
        sim->setFault(path, FaultPlan{.status = c.status, .body = QByteArray(c.body)});
    const auto suggestion = awaitOutcome(repository->sendSuggestedFeature(QStringLiteral("a@b.c"), QStringLiteral("idea")));
    const auto report = awaitOutcome(repository->sendReportedIssue({QStringLiteral("a@b.c"), QStringLiteral("t"), QStringLiteral("m")}));
    for (const auto &outcome : {suggestion, report}) {
        ASSERT_TRUE(outcome.finished);
        switch (c.expected) {
        case SentCase::sent: EXPECT_TRUE(outcome.ok()); break;
        case SentCase::apiError: EXPECT_TRUE(outcome.errorAs<APIError>()); break;
        // A non-2xx reply whose body is not a service error surfaces as a client error carrying
        // the HTTP status, for example 502 with HTML or 422 with no body.
        case SentCase::clientError:
            ASSERT_TRUE(outcome.errorAs<HTTPClientError>());
            EXPECT_EQ(outcome.errorAs<HTTPClientError>()->responseCode(), c.status);
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    ContactUs, SuggestionReplies,
    testing::Values(SentCase{"created", 201, R"({"data":{"id":"1"},"message":"ok"})", SentCase::sent},
                    SentCase{"okWithoutBody", 200, "", SentCase::sent},
                    SentCase{"noContent", 204, "", SentCase::sent},
                    SentCase{"serverErrorWithErrorBody", 500, R"({"message":"down","code":"server_not_available"})",
                             SentCase::apiError},
                    SentCase{"serverErrorWithHtml", 502, "<html>Bad gateway</html>", SentCase::clientError},
                    SentCase{"unprocessableWithoutBody", 422, "", SentCase::clientError}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ContactUsTest, DeletionRefusedWithSuccessFalseFailsWithTheServiceMessage)
{
    // The first request is accepted. The service replies to a second with success false while one
    // is open, and the repository turns that into an AccountDeletionError holding the service's
    // message.
    ASSERT_TRUE(awaitOutcome(repository->deleteAccount()).ok());
    const auto second = awaitOutcome(repository->deleteAccount());
    ASSERT_TRUE(second.errorAs<AccountDeletionError>());
    EXPECT_EQ(second.errorAs<AccountDeletionError>()->message(), QStringLiteral("A deletion request is already open"));
}

TEST_F(ContactUsTest, DeletionReplyWithoutSuccessCountsAsAccepted)
{
    // A reply with data but no success field still counts as accepted.
    sim->setFault(deletion, FaultPlan{.body = QByteArray(R"({"data":{}})")});
    EXPECT_TRUE(awaitOutcome(repository->deleteAccount()).ok());
    // Without a data object the reply cannot be decoded, which gives a serialization failure
    // rather than acceptance.
    sim->setFault(deletion, FaultPlan{.body = QByteArray(R"({"message":"ok"})")});
    const auto undecodable = awaitOutcome(repository->deleteAccount());
    ASSERT_TRUE(undecodable.errorAs<HTTPClientError>());
    EXPECT_EQ(undecodable.errorAs<HTTPClientError>()->kind(), HTTPClientError::Kind::responseSerializationFailed);
}

TEST_F(ContactUsTest, DeletionWithoutStoredTokensStillSendsAndKeychainErrorsSendNothing)
{
    keychain.tokens.reset();
    interceptor->accessToken.clear();  // the real interceptor reads the same empty keychain
    // With no token the request is still sent, unstamped, and the service answers unauthorized.
    const auto unsigned_ = awaitOutcome(repository->deleteAccount());
    EXPECT_EQ(unsigned_.errorAs<APIError>()->code(), APIError::ErrorCode::unauthorized);
    EXPECT_FALSE(onlyRequest(deletion).hasHeader("Authorization"));

    // Cleared so that the emptiness check below sees only the next attempt.
    sim->clearRequests();
    // A failing keychain read aborts the call before any request leaves.
    keychain.failReads = true;
    EXPECT_TRUE(awaitOutcome(repository->deleteAccount()).errorAs<KeychainError>());
    EXPECT_TRUE(sim->requests(deletion).isEmpty());
}
