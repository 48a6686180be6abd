/*
 * Shows the profile screen as the application's builders make it, on the real container and its
 * registered services, then drives a sign-in callback and a logout through those services. Each
 * step is checked against the view model's state, reached through the shown screen, and against
 * its visible items. The screen is torn down before the container.
 */
#include <gtest/gtest.h>

#include <QQuickItem>

#include "app/scenes/profile/ProfileBuilder.h"
#include "app/scenes/profile/ProfileViewModel.h"
#include "app/scenes/support/ContactUsBuilder.h"
#include "app/shell/ShellRegistrations.h"
#include "app/window/TabBarManager.h"
#include "core/auth/AuthServiceProtocol.h"
#include "foundation/clock/Clock.h"
#include "tests/core/wiring/WiringFixture.h"
#include "tests/support/view/ViewFixture.h"

using namespace Qt::StringLiterals;

namespace {

// The profile tab as the application builds it, on the real container and the local service.
class ProfileOnTheContainer : public WiringFixture
{
protected:
    void SetUp() override
    {
        WiringFixture::SetUp();
        startContainer();
        registerMacOSSpecificServices(*context, Clock::system());
        resolve<TabBarManager>()->setCurrentTab(Tab::profile);
    }
    void TearDown() override
    {
        // The screen goes first so nothing it holds outlives the container's services.
        fixture.reset();
        WiringFixture::TearDown();
    }

    const ProfileState &state() const
    {
        // Reads the state through the screen's viewModel property, so it works only after show has
        // succeeded.
        return fixture->screen()->property("viewModel").value<ProfileViewModel *>()->state();
    }

    std::unique_ptr<ViewFixture> fixture = std::make_unique<ViewFixture>();
};

TEST_F(ProfileOnTheContainer, ASignInFillsTheOverviewAndLogoutEmptiesIt)
{
    ContactUsBuilder contactUs(*context, fixture->loader(), Clock::system());
    ASSERT_TRUE(fixture->show(ProfileBuilder(*context, fixture->loader(), Clock::system(), contactUs).build()));
    EXPECT_FALSE(state().isLoggedIn);
    EXPECT_EQ(state().selectedTab, ProfileEntity::ProfileViewTab::signInPrompt);

    // The callback must both finish without error and report true before the overview is awaited.
    const auto signedIn = finish(resolve<AuthServiceProtocol>()->handleAuthCallback(signInCallback()));
    ASSERT_TRUE(signedIn.ok() && *signedIn.value);
    // The overview fills asynchronously, so the test polls until the sign-in state, the user name
    // and the statistics have all arrived.
    ASSERT_TRUE(waitUntil([&] {
        return state().isLoggedIn && state().userName == email && state().statisticData.has_value();
    })) << "the overview never showed the signed-in account";
    EXPECT_EQ(state().selectedTab, ProfileEntity::ProfileViewTab::overview);
    EXPECT_NE(state().statisticInfoCard, ProfileEntity::AccountInfoCardData::initialStatisticsCard());
    EXPECT_TRUE(fixture->item(u"emailCopyChip"_s)->isVisible());

    ScreenWindow::grab(fixture->window());
    ASSERT_TRUE(fixture->click(u"logoutButton"_s));
    ASSERT_TRUE(waitUntil([&] { return !resolve<AuthServiceProtocol>()->isAuthorized(); }));
    // a logout asked for while one runs ends with it: the container must outlive the screen's
    EXPECT_TRUE(finish(resolve<AuthServiceProtocol>()->logout()).ok());
    // Lets the view model handle the sign-out before its state is checked.
    pumpEvents();
    EXPECT_FALSE(state().isLoggedIn);
    EXPECT_EQ(state().statisticInfoCard, ProfileEntity::AccountInfoCardData::initialStatisticsCard());
}

} // namespace
