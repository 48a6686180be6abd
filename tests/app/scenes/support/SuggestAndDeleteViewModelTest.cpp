/*
 * Runs the suggest-a-feature and delete-my-account view models against the real repository and
 * local service. Suggestions are checked for which email goes in the JSON body, for validation
 * that starts only after a tap, and for a failure that keeps the form. Deletion tests start from
 * stored signed-in tokens. They check the user name read on appearance and the double tap while a
 * request is in flight. A refused request, a server fault or a connection fault must raise the
 * deletion alert instead of the result screen.
 */
#include <gtest/gtest.h>

#include "app/scenes/support/DeleteMyAccountViewModel.h"
#include "app/scenes/support/SuggestNewFeatureViewModel.h"
#include "core/tokens/KeyChainStorageProtocol.h"
#include "tests/app/scenes/support/SupportFlowFixture.h"

namespace {

struct EmailCase
{
    const char *name;
    // What the auth double reports; nullopt stands for signed out.
    std::optional<QString> userName;
    bool anonymous;
    const char *expected;  // null: the fallback address
};
class SuggestionEmail : public SupportFlowFixture, public testing::WithParamInterface<EmailCase>
{
};

TEST_P(SuggestionEmail, SendsTheUserNameUnlessAnonymousOrSignedOut)
{
    authService->setUserName(GetParam().userName);
    SuggestNewFeatureViewModel viewModel(events, repository, authService, linksService);
    viewModel.setFeatureDescription(QStringLiteral("Dark mode\nplease"));
    viewModel.setAnonymousFeedback(GetParam().anonymous);
    viewModel.dispatchInput(SuggestNewFeatureViewModel::Input::SubmitButtonTapped);
    // Waits until the router gets a screen or an alert.
    ASSERT_TRUE(waitUntil([&] { return record.any(); }));

    const auto requests = sim->requests(suggestions);
    ASSERT_EQ(requests.size(), 1);
    // The suggestion goes out as a JSON body, and the message keeps its line break.
    const QJsonObject body = QJsonDocument::fromJson(requests.first().body).object();
    EXPECT_EQ(body.value("email").toString(), GetParam().expected ? QString(GetParam().expected) : fallback);
    EXPECT_EQ(body.value("message").toString(), QStringLiteral("Dark mode\nplease"));
    EXPECT_EQ(record.screens, QList<ContactUsResultScreen>{{ContactUsFlowType::suggestNewFeature}});
    EXPECT_FALSE(viewModel.output().isLoading);
}

// Only a named, non-anonymous user sends the name; anonymous or signed-out users send the fallback
// address.
INSTANTIATE_TEST_SUITE_P(
    Support, SuggestionEmail,
    testing::Values(EmailCase{"named", QStringLiteral("user@example.com"), false, "user@example.com"},
                    EmailCase{"anonymous", QStringLiteral("user@example.com"), true, nullptr},
                    EmailCase{"signedOut", std::nullopt, false, nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SupportFlowFixture, ASuggestionIsValidatedOnlyAfterATapAndAFailureKeepsTheForm)
{
    SuggestNewFeatureViewModel viewModel(events, repository, authService, linksService);
    EXPECT_TRUE(viewModel.output().isSubmitDisabled());
    // Four characters enable submit but fail validation once tapped.
    viewModel.setFeatureDescription(QStringLiteral("abcd"));
    EXPECT_FALSE(viewModel.output().isSubmitDisabled());
    viewModel.dispatchInput(SuggestNewFeatureViewModel::Input::SubmitButtonTapped);
    EXPECT_TRUE(viewModel.output().featureDescriptionValidationError());
    EXPECT_TRUE(viewModel.output().isSubmitDisabled());

    // The service now closes the connection; five spaces pass validation, so this send reaches it
    // and fails.
    sim->setFault(suggestions, FaultPlan{.action = FaultPlan::Action::Close});
    viewModel.setFeatureDescription(QStringLiteral("     "));
    viewModel.setAnonymousFeedback(true);
    viewModel.dispatchInput(SuggestNewFeatureViewModel::Input::SubmitButtonTapped);
    ASSERT_TRUE(waitUntil([&] { return record.any(); }));
    EXPECT_EQ(record.alerts, QList<ContactUsErrorAlert>{{AlertErrorType::suggestNewFeature()}});
    EXPECT_TRUE(record.screens.isEmpty());
    // After the failure the text and the anonymous choice stay as entered, and loading has ended.
    EXPECT_EQ(viewModel.output().featureDescriptionInputText, QStringLiteral("     "));
    EXPECT_TRUE(viewModel.output().isAnonymousFeedback);
    EXPECT_FALSE(viewModel.output().isLoading);
}

class DeletionTest : public SupportFlowFixture
{
protected:
    void SetUp() override
    {
        SupportFlowFixture::SetUp();
        // Each deletion test starts with signed-in tokens in storage; a failed save stops the
        // test.
        ASSERT_TRUE(awaitOutcome(resolve<KeyChainStorageProtocol>()->saveTokenDataModel(signedInTokens())).ok());
    }
    // Clears the record so each call sees only its own outcome, then taps twice: the first starts
    // loading, the second lands while the request is in flight.
    void deleteAndSettle(DeleteMyAccountViewModel &viewModel)
    {
        record.screens.clear();
        record.alerts.clear();
        viewModel.dispatchInput(DeleteMyAccountViewModel::Input::DeleteAccountButtonTapped);
        EXPECT_TRUE(viewModel.output().isLoading);
        viewModel.dispatchInput(DeleteMyAccountViewModel::Input::DeleteAccountButtonTapped);
        ASSERT_TRUE(waitUntil([&] { return record.any(); }));
        EXPECT_FALSE(viewModel.output().isLoading);
    }
};

TEST_F(DeletionTest, TheUserNameIsReadOnEveryAppearance)
{
    DeleteMyAccountViewModel viewModel(events, repository, authService);
    // Setting the name after construction shows nothing until OnAppear, and each OnAppear reads
    // the current name again, back to none once it is cleared.
    EXPECT_EQ(viewModel.output().userName, std::nullopt);
    authService->setUserName(QStringLiteral("user@example.com"));
    viewModel.dispatchInput(DeleteMyAccountViewModel::Input::OnAppear);
    EXPECT_EQ(viewModel.output().userName, QStringLiteral("user@example.com"));
    authService->setUserName(std::nullopt);
    viewModel.dispatchInput(DeleteMyAccountViewModel::Input::OnAppear);
    EXPECT_EQ(viewModel.output().userName, std::nullopt);
}

TEST_F(DeletionTest, OnlyAnAcceptedRequestPushesTheResultAndARefusedSecondOneRaisesTheAlert)
{
    // Two rounds on one view model: the first is accepted and pushes the result screen, the second
    // is refused and raises the alert with no screen.
    DeleteMyAccountViewModel viewModel(events, repository, authService);
    deleteAndSettle(viewModel);
    EXPECT_EQ(sim->requests(deletion).size(), 1) << "a second tap in flight sends nothing";
    EXPECT_EQ(record.screens, QList<ContactUsResultScreen>{{ContactUsFlowType::deleteMyAccount}});

    deleteAndSettle(viewModel);  // the service answers "success": false to a second request
    EXPECT_EQ(record.alerts, QList<ContactUsErrorAlert>{{AlertErrorType::deleteAccount()}});
    EXPECT_TRUE(record.screens.isEmpty());
}

struct DeletionFault
{
    const char *name;
    FaultPlan plan;
};
class DeletionFailures : public DeletionTest, public testing::WithParamInterface<DeletionFault>
{
};

TEST_P(DeletionFailures, RaiseTheAlertAndStayOnTheForm)
{
    sim->setFault(deletion, GetParam().plan);
    DeleteMyAccountViewModel viewModel(events, repository, authService);
    deleteAndSettle(viewModel);
    EXPECT_EQ(record.alerts, QList<ContactUsErrorAlert>{{AlertErrorType::deleteAccount()}});
    EXPECT_TRUE(record.screens.isEmpty());
}

// A 500 status and a closed connection both count as failure.
INSTANTIATE_TEST_SUITE_P(
    Support, DeletionFailures,
    testing::Values(DeletionFault{"serverError", FaultPlan{.status = 500}},
                    DeletionFault{"closedConnection", FaultPlan{.action = FaultPlan::Action::Close}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
