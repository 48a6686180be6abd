/*
 * Loads the contact-us result view with its view model and router for several flows and themes. It
 * checks that the title and description show the view model's texts, saves a snapshot per case,
 * and checks where the finish button leaves the tab bar. The tab starts on profile, so both
 * outcomes are a visible change: the account deletion flow ends on the map tab, every other flow
 * on settings.
 */
#include <gtest/gtest.h>

#include "app/scenes/support/ContactUsResultRouter.h"
#include "app/scenes/support/ContactUsResultViewModel.h"
#include "app/window/TabBarManager.h"
#include "tests/support/view/ViewFixture.h"

namespace {

struct ResultViewCase
{
    const char *name;
    ContactUsFlowType flow;
    ViewOptions options;
};
class ContactUsResultView : public testing::TestWithParam<ResultViewCase>
{
};

TEST_P(ContactUsResultView, ShowsTheFlowsTextsAndFinishSwitchesTheTab)
{
    ViewFixture fixture(GetParam().options);
    TabBarManager tabManager(nullptr);
    tabManager.setCurrentTab(Tab::profile);
    const ContactUsResultRouterEvents events;
    auto viewModel = std::make_unique<ContactUsResultViewModel>(events, GetParam().flow, tabManager);
    // The expected output is taken before the view model is moved into the fixture.
    const ContactUsResultViewModel::Output expected = viewModel->output();
    ASSERT_TRUE(fixture.load(QStringLiteral("scenes/support/ContactUsResultView.qml"), std::move(viewModel),
                             std::make_unique<ContactUsResultRouter>(events)));

    EXPECT_EQ(fixture.item("resultTitle")->property("text").toString(), expected.texts().title);
    EXPECT_EQ(fixture.item("resultDescription")->property("text").toString(), expected.texts().description);
    EXPECT_TRUE(fixture.save(QStringLiteral("contact-us-result-") + QString::fromUtf8(GetParam().name)));
    ASSERT_TRUE(fixture.click(QStringLiteral("finishButton")));
    EXPECT_EQ(tabManager.currentTab(),
              GetParam().flow == ContactUsFlowType::deleteMyAccount ? Tab::map : Tab::settings);
}

// Cases mix flows with Arabic and dark options; the case name also names the saved snapshot.
INSTANTIATE_TEST_SUITE_P(
    Support, ContactUsResultView,
    testing::Values(
        ResultViewCase{"feedback", ContactUsFlowType::reportProblem, {}},
        ResultViewCase{"feedbackArabicDark", ContactUsFlowType::suggestNewFeature, {.arabic = true, .dark = true}},
        ResultViewCase{"deleted", ContactUsFlowType::deleteMyAccount, {.dark = true}},
        ResultViewCase{"deletedArabic", ContactUsFlowType::deleteMyAccount, {.arabic = true}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
