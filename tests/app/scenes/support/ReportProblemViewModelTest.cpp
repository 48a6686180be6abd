/*
 * Drives the report-a-problem view model against the real repository and the local service. A form
 * is filled and the submit is dispatched, then the test waits until loading has ended and the
 * router has received a screen or an alert. It then checks the multipart parts the service
 * received, the type-to-key mapping and validation of a short description. It also covers a failed
 * send, a double tap while sending, and a view model released before the reply.
 */
#include <gtest/gtest.h>

#include "app/scenes/support/ReportProblemViewModel.h"
#include "tests/app/scenes/support/SupportFlowFixture.h"

namespace {

using Input = ReportProblemViewModel::Input;

class ReportProblemTest : public SupportFlowFixture
{
protected:
    std::unique_ptr<ReportProblemViewModel> makeViewModel()
    {
        return std::make_unique<ReportProblemViewModel>(events, repository, authService, linksService);
    }
    // Sets all four text fields; only the description varies between tests.
    static void fill(ReportProblemViewModel &viewModel, const QString &description = QStringLiteral("No handshake"))
    {
        viewModel.setText(ReportFormType::problem, description);
        viewModel.setText(ReportFormType::errorMessage, QStringLiteral("Timed out"));
        viewModel.setText(ReportFormType::location, QStringLiteral("Berlin"));
        viewModel.setText(ReportFormType::internetProvider, QStringLiteral("Telekom"));
    }
    // name → body of every part of the one report the service received
    QList<std::pair<QByteArray, QString>> sentParts() const
    {
        QList<std::pair<QByteArray, QString>> parts;
        // Expects exactly one report request; the empty check avoids reading a request that never
        // came.
        const auto requests = sim->requests(reports);
        EXPECT_EQ(requests.size(), 1);
        if (!requests.isEmpty())
            for (const SimPart &part : requests.first().parts)
                parts.append({part.name, QString::fromUtf8(part.body)});
        return parts;
    }
    // Loading is also off before a send starts, so the router record has to show an outcome as
    // well.
    bool settled(const ReportProblemViewModel &viewModel) const
    {
        return !viewModel.output().isLoading && record.any();
    }
};

struct KeyCase
{
    const char *name;
    ReportProblemType type;
    const char *key;
};
class ReportProblemKeys : public ReportProblemTest, public testing::WithParamInterface<KeyCase>
{
};

TEST_P(ReportProblemKeys, SendsAllSixFieldsInOrderWithTheTypesKeyAndPushesTheResult)
{
    authService->setUserName(QStringLiteral("user@example.com"));
    auto viewModel = makeViewModel();
    fill(*viewModel);
    viewModel->setSelectedProblemType(GetParam().type);

    viewModel->dispatchInput(Input::SubmitButtonTapped);
    // Loading turns on as soon as the tap is dispatched, before any reply.
    EXPECT_TRUE(viewModel->output().isLoading);
    ASSERT_TRUE(waitUntil([&] { return settled(*viewModel); }));

    // The six parts arrive in this order, and the location field is sent under the name country.
    const QList<std::pair<QByteArray, QString>> expected = {
        {"email", "user@example.com"}, {"type", GetParam().key},  {"message", "No handshake"},
        {"errorMessage", "Timed out"}, {"country", "Berlin"},     {"internetProvider", "Telekom"}};
    EXPECT_EQ(sentParts(), expected);
    EXPECT_EQ(record.screens, QList<ContactUsResultScreen>{{ContactUsFlowType::reportProblem}});
    EXPECT_TRUE(record.alerts.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Support, ReportProblemKeys,
    testing::Values(KeyCase{"unableToConnect", ReportProblemType::unableToConnectToVPN, "cant_connect"},
                    KeyCase{"unstable", ReportProblemType::vpnConnectionIsUnstable, "unstable_vpn"},
                    KeyCase{"slow", ReportProblemType::vpnIsSlow, "slow_vpn"},
                    KeyCase{"noInternet", ReportProblemType::noInternetWhenVpnIsActive, "no_internet"},
                    KeyCase{"streaming", ReportProblemType::troubleWithStreamingServices, "streaming"},
                    KeyCase{"websiteWontLoad", ReportProblemType::websiteWontLoad, "cant_login"},
                    KeyCase{"configuration", ReportProblemType::configurationOrSetupIssue, "other_tech"},
                    KeyCase{"somethingElse", ReportProblemType::somethingElse, "other_tech"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ReportProblemTest, WithoutAUserNameSendsTheFallbackAndTextsExactlyAsTyped)
{
    auto viewModel = makeViewModel();
    // With no user name the email part carries the fallback address; five spaces pass the length
    // check and are sent untrimmed, as is the Arabic location.
    fill(*viewModel, QStringLiteral("     "));
    viewModel->setText(ReportFormType::location, QStringLiteral("القاهرة، مصر"));
    viewModel->dispatchInput(Input::SubmitButtonTapped);
    ASSERT_TRUE(waitUntil([&] { return settled(*viewModel); }));

    const auto parts = sentParts();
    ASSERT_EQ(parts.size(), 6);
    // Part 0 is the email, part 2 the message, part 4 the location sent as country.
    EXPECT_EQ(parts[0].second, fallback);
    EXPECT_EQ(parts[2].second, QStringLiteral("     "));
    EXPECT_EQ(parts[4].second, QStringLiteral("القاهرة، مصر"));
}

TEST_F(ReportProblemTest, ATooShortDescriptionShowsTheMessageAfterTheTapAndSendsNothing)
{
    auto viewModel = makeViewModel();
    // Submit stays disabled while any field is empty. With every field set it is enabled even
    // though four characters is too short, and the error appears only after a tap.
    EXPECT_TRUE(viewModel->output().isSubmitDisabled());
    fill(*viewModel, QStringLiteral("abcd"));
    EXPECT_FALSE(viewModel->output().isSubmitDisabled());
    EXPECT_FALSE(viewModel->output().errorMessageValidationError());

    viewModel->dispatchInput(Input::SubmitButtonTapped);
    // The tap shows the error, disables submit and starts no send.
    EXPECT_TRUE(viewModel->output().errorMessageValidationError());
    EXPECT_TRUE(viewModel->output().isSubmitDisabled());
    EXPECT_FALSE(viewModel->output().isLoading);

    // Once shown, the error follows each edit: five characters clear it, four bring it back.
    viewModel->setText(ReportFormType::problem, QStringLiteral("abcde"));
    EXPECT_FALSE(viewModel->output().errorMessageValidationError());
    viewModel->setText(ReportFormType::problem, QStringLiteral("abcd"));
    EXPECT_TRUE(viewModel->output().errorMessageValidationError());

    viewModel->setText(ReportFormType::internetProvider, QString());
    viewModel->setText(ReportFormType::problem, QStringLiteral("abcde"));
    EXPECT_TRUE(viewModel->output().isSubmitDisabled()) << "an empty field disables the submit";
    // Pending events run first, so any queued request would have reached the service before
    // checking that none did.
    QCoreApplication::processEvents();
    EXPECT_TRUE(sim->requests(reports).isEmpty());
}

TEST_F(ReportProblemTest, AFailedReportRaisesTheAlertKeepsTheFormAndCanBeSentAgain)
{
    // Only the first request fails with status 500; later ones succeed.
    sim->setFault(reports, FaultPlan{.status = 500, .times = 1});
    auto viewModel = makeViewModel();
    fill(*viewModel);
    viewModel->setSelectedProblemType(ReportProblemType::vpnIsSlow);
    viewModel->dispatchInput(Input::SubmitButtonTapped);
    ASSERT_TRUE(waitUntil([&] { return settled(*viewModel); }));

    EXPECT_EQ(record.alerts, QList<ContactUsErrorAlert>{{AlertErrorType::reportAProblem()}});
    EXPECT_TRUE(record.screens.isEmpty());
    // The failure leaves the typed text and the chosen type in place for a retry.
    EXPECT_EQ(viewModel->text(ReportFormType::problem), QStringLiteral("No handshake"));
    EXPECT_EQ(viewModel->output().selectedProblemType, ReportProblemType::vpnIsSlow);

    viewModel->dispatchInput(Input::SubmitButtonTapped);
    ASSERT_TRUE(waitUntil([&] { return !record.screens.isEmpty(); }));
    EXPECT_EQ(sim->requests(reports).size(), 2);
}

TEST_F(ReportProblemTest, ASecondSubmitInFlightSendsNothing)
{
    // The first reply is held for 300 ms so the second tap lands while the send is in flight.
    sim->setFault(reports, FaultPlan{.delay = 300ms, .times = 1});
    auto viewModel = makeViewModel();
    fill(*viewModel);
    viewModel->dispatchInput(Input::SubmitButtonTapped);
    viewModel->dispatchInput(Input::SubmitButtonTapped);
    ASSERT_TRUE(waitUntil([&] { return settled(*viewModel); }));
    EXPECT_EQ(sim->requests(reports).size(), 1);
    EXPECT_EQ(record.screens.size(), 1);
}

TEST_F(ReportProblemTest, AReleasedViewModelStillSendsButAppliesNothing)
{
    auto viewModel = makeViewModel();
    fill(*viewModel);
    viewModel->dispatchInput(Input::SubmitButtonTapped);
    // The view model is destroyed right after the tap; its request still reaches the service.
    viewModel.reset();
    ASSERT_TRUE(waitUntil([&] { return sim->requests(reports).size() == 1; }));
    // a later round trip ends after the released one's reply has come in
    ReportIssue probe{fallback, QStringLiteral("other_tech"), QStringLiteral("probe"), {}, {}, {}};
    // The probe uses the fallback address, the other_tech key and empty remaining fields. Awaiting
    // it and then running pending events lets any late handling of the first reply happen before
    // the record is checked.
    ASSERT_TRUE(awaitOutcome(repository->sendReportedIssue(probe)).ok());
    QCoreApplication::processEvents();
    EXPECT_FALSE(record.any());
}

} // namespace
