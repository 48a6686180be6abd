/*
 * Checks the support view models without any view: the visible-character count used for the
 * support text minimum, the contact-us hub's flow list and tap guard, and the result screen's
 * texts and finish action. The hub fixture records every screen sent on the router event channel
 * in `pushed`, so tests read navigation from that list. A manual clock drives the hub's guard, so
 * time passes only when a test advances it. The result tests use a real tab manager and push
 * stack: finishing switches the tab at once and reaches the root only on a later turn of the event
 * loop.
 */
#include <gtest/gtest.h>

#include <QQuickItem>

#include "app/scenes/support/ContactUsResultViewModel.h"
#include "app/scenes/support/ContactUsViewModel.h"
#include "app/scenes/support/SupportTextRule.h"
#include "app/utilities/UserCharacters.h"
#include "app/window/TabBarManager.h"
#include "router/navigation/IOSNavigationController.h"
#include "tests/support/doubles/FakeAuthService.h"
#include "tests/support/Harness.h"
#include "tests/support/ManualClock.h"
#include "text/TextCatalog.h"

namespace {

// One counting case: the generated test's name, the input, and the result expected from
// userCharacterCount with minimumSupportTextLength as the limit.
struct CountCase
{
    const char *name;
    QString text;
    qsizetype expected;  // counted up to 5
};
class UserCharacterCount : public testing::TestWithParam<CountCase>
{
};

TEST_P(UserCharacterCount, CountsWhatTheUserSeesUpToTheLimit)
{
    // The limit is passed in, so a long text stops counting there: the megabyte case expects 5,
    // not its length.
    EXPECT_EQ(userCharacterCount(GetParam().text, minimumSupportTextLength), GetParam().expected);
}

// Grapheme clusters count, not code units: e with two combining marks followed by abc counts 4.
// Spaces and line breaks count like letters, so the five-character whitespace string reaches 5.
// The null QString gives 0.
INSTANTIATE_TEST_SUITE_P(
    Support, UserCharacterCount,
    testing::Values(CountCase{"empty", QString(), 0}, CountCase{"four", QStringLiteral("abcd"), 4},
                    CountCase{"five", QStringLiteral("abcde"), 5},
                    CountCase{"fiveEmoji", QStringLiteral("😀👍🏽🇩🇪👨‍👩‍👧🎉"), 5},
                    CountCase{"fourEmoji", QStringLiteral("😀👍🏽🇩🇪👨‍👩‍👧"), 4},
                    CountCase{"combiningMarks", QStringLiteral("e\u0301\u0323abc"), 4},
                    CountCase{"spacesAndBreaks", QStringLiteral(" \n \n "), 5},
                    CountCase{"arabic", QStringLiteral("مرحبا"), 5},
                    CountCase{"megabyte", QString(1 << 20, QLatin1Char('x')), 5}),
    [](const auto &info) { return std::string(info.param.name); });

// The fake auth service starts signed out, and tests flip it with setAuthorized.
class ContactUsHub : public testing::Test
{
protected:
    ContactUsHub()
    {
        // Converts each screen the channel sends to ContactUsRouterScreenType and appends it to
        // `pushed`. The connection lasts as long as `receiver`.
        QObject::connect(events.channel(), &RouterEventChannel::screenSent, &receiver,
                         [this](const QVariant &screen) { pushed.append(screen.value<ContactUsRouterScreenType>()); });
    }
    ManualClock clock;
    std::shared_ptr<FakeAuthService> authService = std::make_shared<FakeAuthService>(false);
    ContactUsRouterEvents events;
    QObject receiver;
    QList<ContactUsRouterScreenType> pushed;
};

TEST_F(ContactUsHub, TheDeletionEntryFollowsTheSignedInState)
{
    ContactUsViewModel viewModel(events, authService, clock);
    // output().flows holds every flow even while signed out. displayedFlows drops deleteMyAccount
    // and keeps the two feedback flows in this order.
    EXPECT_EQ(viewModel.output().flows, allContactUsFlowTypes());
    EXPECT_EQ(viewModel.displayedFlows(),
              (QList<ContactUsFlowType>{ContactUsFlowType::reportProblem, ContactUsFlowType::suggestNewFeature}));
    int changes = 0;
    QObject::connect(&viewModel, &ContactUsViewModel::displayedFlowsChanged, [&] { ++changes; });
    // Signing in must emit displayedFlowsChanged exactly once, synchronously, and bring deletion
    // back.
    authService->setAuthorized(true);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(viewModel.displayedFlows(), allContactUsFlowTypes());
}

TEST_F(ContactUsHub, OneTapPushesAndTheNextIsTakenOnlyAfterTheGuard)
{
    ContactUsViewModel viewModel(events, authService, clock);
    // The first tap pushes and starts the guard. The second tap, at the same instant, is dropped
    // rather than queued.
    viewModel.handleFlowButtonDidTap(ContactUsFlowType::deleteMyAccount);
    viewModel.handleFlowButtonDidTap(ContactUsFlowType::reportProblem);
    EXPECT_EQ(pushed, QList<ContactUsRouterScreenType>{ContactUsRouterScreenType::deleteMyAccount});
    EXPECT_TRUE(viewModel.output().isNavigating);

    // At 449 ms the guard still holds. One more millisecond reaches 450 ms, isNavigating clears,
    // and the next tap pushes.
    clock.advance(449ms);
    viewModel.handleFlowButtonDidTap(ContactUsFlowType::reportProblem);
    EXPECT_EQ(pushed.size(), 1);
    clock.advance(1ms);
    EXPECT_FALSE(viewModel.output().isNavigating);
    viewModel.handleFlowButtonDidTap(ContactUsFlowType::suggestNewFeature);
    EXPECT_EQ(pushed.last(), ContactUsRouterScreenType::suggestNewFeature);
}

TEST_F(ContactUsHub, AReleasedHubIsNotTouchedByItsGuard)
{
    // Kept on the heap so the hub can be destroyed while its guard is still pending on the manual
    // clock.
    auto viewModel = std::make_unique<ContactUsViewModel>(events, authService, clock);
    viewModel->handleFlowButtonDidTap(ContactUsFlowType::reportProblem);
    viewModel.reset();
    clock.advance(1s);  // would crash on a guard that outlived its hub
    EXPECT_EQ(pushed.size(), 1);
}

// Maps a flow to the result type it must show and the tab that finishing must select.
struct ResultCase
{
    const char *name;
    ContactUsFlowType flow;
    ContactUsResultType type;
    Tab tab;
};
class ContactUsResult : public testing::TestWithParam<ResultCase>
{
};

TEST_P(ContactUsResult, ShowsTheFlowsTextsAndFinishSwitchesTabThenPopsToTheRoot)
{
    // Starts on the profile tab, so every expected tab is a real change.
    TabBarManager tabManager(nullptr);
    tabManager.setCurrentTab(Tab::profile);
    IOSNavigationController navigation(10, 20);
    auto *flowScreen = new QQuickItem;
    navigation.push(new QQuickItem);
    navigation.push(flowScreen);
    ContactUsResultViewModel viewModel(ContactUsResultRouterEvents(), GetParam().flow, tabManager);
    viewModel.setNavigationController(&navigation);

    EXPECT_EQ(viewModel.output().resultType(), GetParam().type);
    const auto texts = R::string().localizable();
    // Both feedback flows share one set of texts; deletion has its own.
    const ContactUsResultTexts expected =
        GetParam().type == ContactUsResultType::feedBack
            ? ContactUsResultTexts{texts.contact_us_result_feedback_title().text(),
                                   texts.contact_us_result_feedback_description().text(),
                                   texts.contact_us_result_feedback_button().text()}
            : ContactUsResultTexts{texts.contact_us_result_account_deleted_title().text(),
                                   texts.contact_us_result_account_deleted_description().text(),
                                   texts.contact_us_result_account_deleted_button().text()};
    EXPECT_EQ(viewModel.output().texts(), expected);
    // Two empty texts would also compare equal, so the title must not be empty.
    EXPECT_FALSE(expected.title.isEmpty());

    viewModel.handleFinishButtonDidTap();
    EXPECT_EQ(tabManager.currentTab(), GetParam().tab);
    EXPECT_EQ(navigation.stack().size(), 2) << "the pressed button's screen stays until the next turn";
    // waitUntil runs the event loop until the deferred pop reaches the root.
    EXPECT_TRUE(waitUntil([&] { return navigation.isAtRoot(); }));
}

INSTANTIATE_TEST_SUITE_P(
    Support, ContactUsResult,
    testing::Values(ResultCase{"report", ContactUsFlowType::reportProblem, ContactUsResultType::feedBack, Tab::settings},
                    ResultCase{"suggestion", ContactUsFlowType::suggestNewFeature, ContactUsResultType::feedBack,
                               Tab::settings},
                    ResultCase{"deletion", ContactUsFlowType::deleteMyAccount,
                               ContactUsResultType::accountHasBeenDeleted, Tab::map}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
