/*
 * Builds the settings tab with SettingsBuilder on the real container, signed in through the auth
 * service's callback. It checks that every build has its own view model and that the auto-connect
 * switch reaches the auto-connect service. SetUp starts the container and makes its context
 * current before signing in. TearDown destroys the view fixture before clearing the current
 * context, so no screen outlives it. The login item writes into a temporary folder of its own.
 */
#include <QQmlProperty>
#include <QQuickItem>
#include <gtest/gtest.h>

#include "app/scenes/settings/SettingsBuilder.h"
#include "app/scenes/settings/SettingsViewModel.h"
#include "core/auth/AuthServiceProtocol.h"
#include "core/container/AppContext.h"
#include "core/vpn/AutoConnectServiceProtocol.h"
#include "platform/loginitem/AutoLaunchControlManager.h"
#include "tests/core/wiring/WiringFixture.h"
#include "tests/support/doubles/RecordingAppearanceManager.h"
#include "tests/support/view/ViewFixture.h"

using namespace Qt::StringLiterals;
using SettingsEntity::Tabs;

namespace {
// The settings tab from its builder on the real container, the local service and the simulated
// system VPN, signed in.
class SettingsOnTheContainer : public WiringFixture
{
protected:
    void SetUp() override
    {
        WiringFixture::SetUp();
        startContainer();
        AppContext::setCurrent(context.get());
        // finish runs the sign-in task to its end; its result must be ok and true, or the test
        // stops here.
        const auto signedIn = finish(resolve<AuthServiceProtocol>()->handleAuthCallback(signInCallback()));
        ASSERT_TRUE(signedIn.ok() && *signedIn.value);
    }
    void TearDown() override
    {
        // The shown screens go first, while the context they use is still current.
        fixture.reset();
        AppContext::setCurrent(nullptr);
        WiringFixture::TearDown();
    }

    SettingsViewModel *viewModelOf(QQuickItem *screen)
    {
        return QQmlProperty::read(screen, u"viewModel"_s).value<SettingsViewModel *>();
    }

    QTemporaryDir autostart;
    // Declared after autostart, so the temporary folder exists when its path is read here.
    AutoLaunchControlManager autoLaunch{AutostartEntry(autostart.path(), u"/usr/bin/varnhold"_s)};
    RecordingAppearanceManager appearance;
    std::unique_ptr<ViewFixture> fixture = std::make_unique<ViewFixture>();
};
} // namespace

TEST_F(SettingsOnTheContainer, EachBuildLoadsAfreshAndAutoConnectReachesTheProfile)
{
    // Two builds from one builder: the spare is owned by the test and never shown, and its view
    // model must differ from the shown screen's.
    SettingsBuilder builder(*context, fixture->loader(), appearance, autoLaunch);
    std::unique_ptr<QQuickItem> spare(builder.build());
    ASSERT_NE(spare, nullptr);
    QQuickItem *screen = fixture->show(builder.build());
    ASSERT_NE(screen, nullptr);
    SettingsViewModel *viewModel = viewModelOf(screen);
    ASSERT_NE(viewModel, nullptr);
    EXPECT_NE(viewModel, viewModelOf(spare.get()));

    // The server groups arrive asynchronously from the catalogue, so the test waits for them
    // rather than reading them once.
    ASSERT_TRUE(waitUntil([&] { return !viewModel->state().serverGroups.isEmpty(); }))
        << "the catalogue never reached the picker's groups";
    EXPECT_FALSE(viewModel->state().isKillSwitchOn);

    viewModel->dispatchAction(SettingsViewModel::Action::SelectTab, SettingsEntity::rawValue(Tabs::autoConnect));
    ASSERT_TRUE(waitUntil([&] { return viewModel->state().selectedTab == Tabs::autoConnect; }));
    ASSERT_TRUE(fixture->click(u"autoConnectSwitch"_s));
    // The switch is clicked on the screen, so the change has to pass through the view model to the
    // real auto-connect service.
    ASSERT_TRUE(waitUntil([&] {
        return resolve<AutoConnectServiceProtocol>()->currentAutoConnectState() == AutoConnectOption::always;
    })) << "auto-connect never reached the profile";
    EXPECT_TRUE(viewModel->state().usingAutoConnect);
    // the spare view model saw the option change as well, off screen, without acting on it
    EXPECT_TRUE(waitUntil([&] { return viewModelOf(spare.get())->state().usingAutoConnect; }));
}
