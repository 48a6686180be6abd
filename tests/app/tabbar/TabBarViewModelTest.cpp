#include <QQuickItem>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "app/connection/ConnectionStatusManager.h"
#include "app/tabbar/TabBarManager.h"
#include "app/tabbar/TabBarViewModel.h"
#include "core/model/SystemTypes.h"
#include "core/settings/UserDefaultsStorageProtocol.h"
#include "RecordingServices.h"
#include "tests/support/Harness.h"
#include "tests/support/ManualClock.h"

using namespace Qt::StringLiterals;

namespace {
class TabBarViewModelTest : public testing::Test
{
protected:
    explicit TabBarViewModelTest(AppDistributionType build = AppDistributionType::direct)
    {
        AppDistributionType::setCurrent(build);
    }
    ~TabBarViewModelTest() override
    {
        viewModel.reset();
        AppDistributionType::setCurrent(std::nullopt);
    }

    // Every tab has a screen unless `missing` names it.
    void make(std::optional<Tab> missing = std::nullopt)
    {
        QHash<Tab, QQuickItem *> screens;
        for (const Tab tab : allTabs()) {
            auto *screen = new QQuickItem;
            screen->setObjectName(tabCaseName(tab));
            screens.insert(tab, tab == missing ? nullptr : screen);
            if (tab == missing)
                delete screen;
        }
        viewModel = std::make_unique<TabBarViewModel>(
            TabBarRouterEvents{},
            std::make_unique<ConnectionStatusManager>(*core.vpnState, *core.ipMonitoring, *core.signedIn), screens,
            TabBarViewModel::Services{manager, core.state, core.appUpdate, core.settings, core.updater});
        changes = std::make_unique<QSignalSpy>(viewModel.get(), &TabBarViewModel::outputChanged);
    }
    const TabBarViewModel::Output &output() const { return viewModel->output(); }
    void setPreference(bool on)
    {
        core.settings->setAutoUpdateAppEnable(on);
        pumpEvents();  // the change arrives a turn later
    }

    ManualClock clock;
    RecordingCore core{clock};
    std::shared_ptr<TabBarManager> manager = std::make_shared<TabBarManager>(core.state);
    std::unique_ptr<TabBarViewModel> viewModel;
    std::unique_ptr<QSignalSpy> changes;
    const SparkleUpdateInfo found{.isAvailable = true, .version = u"2.0"_s, .contentLength = 40000};
};

TEST_F(TabBarViewModelTest, StartsOnTheMapWithFourItemsAndNoOffer)
{
    make();
    EXPECT_EQ(output().selectedTab, Tab::map);
    ASSERT_EQ(output().tabs.size(), 4);
    EXPECT_EQ(output().tabs.at(3), (TabBarItem<Tab>{Tab::settings, tabTitle(Tab::settings), u"gear"_s, {}}));
    EXPECT_EQ(output().tabs.at(0).title, QString());
    EXPECT_TRUE(output().tabViews.isEmpty());
    // direct build: the updater's current record has been applied, preference off
    EXPECT_EQ(output().updateAvailable, false);
    EXPECT_EQ(output().updateDownloadUrl, std::nullopt);
}

TEST_F(TabBarViewModelTest, AppearingWrapsTheScreensOnceAndNamesAMissingOne)
{
    make(Tab::settings);
    viewModel->handleOnAppear();
    ASSERT_EQ(output().tabViews.size(), 4);
    EXPECT_EQ(output().tabViews.at(0).screen->objectName(), u"map"_s);
    EXPECT_EQ(output().tabViews.at(2).screen->objectName(), u"profile"_s);
    EXPECT_EQ(output().tabViews.at(3).screen, nullptr);
    EXPECT_EQ(output().tabViews.at(3).missingText, u"Tab not found: settings"_s);

    const auto wrapped = output().tabViews;
    changes->clear();
    viewModel->handleOnAppear();
    EXPECT_EQ(output().tabViews, wrapped);
    EXPECT_EQ(changes->count(), 0);
}

TEST_F(TabBarViewModelTest, TheSelectionFollowsTheManagerATurnLaterAndActivationsWithoutARefresh)
{
    manager->setCurrentTab(Tab::settings);
    make();
    EXPECT_EQ(output().selectedTab, Tab::map);
    pumpEvents();
    EXPECT_EQ(output().selectedTab, Tab::settings);

    manager->setCurrentTab(Tab::statistics);
    EXPECT_EQ(output().selectedTab, Tab::settings);
    pumpEvents();
    EXPECT_EQ(output().selectedTab, Tab::statistics);

    core.log.calls.clear();
    manager->activateMainWindowWithTab(Tab::profile);
    core.log.calls.clear();  // the manager's own refresh
    pumpEvents();
    EXPECT_EQ(output().selectedTab, Tab::profile);
    EXPECT_EQ(manager->currentTab(), Tab::statistics);  // the delegate sets it, not the tab bar
    EXPECT_TRUE(core.log.calls.isEmpty());

    // an activation of the tab already shown changes nothing
    changes->clear();
    manager->activateMainWindowWithTab(Tab::profile);
    pumpEvents();
    EXPECT_EQ(changes->count(), 0);
}

TEST_F(TabBarViewModelTest, APickedTabIsSharedAndRefreshesTheAccountOrTheIPEveryTime)
{
    make();
    for (const Tab tab : {Tab::profile, Tab::map, Tab::statistics, Tab::settings, Tab::settings})
        viewModel->handleDidSelectTab(int(tab));
    pumpEvents();
    EXPECT_EQ(output().selectedTab, Tab::settings);
    EXPECT_EQ(manager->currentTab(), Tab::settings);
    EXPECT_EQ(core.log.calls, (QStringList{u"state.refreshState"_s, u"state.refreshMyIPThrottledForTabNavigation"_s,
                                           u"state.refreshMyIPThrottledForTabNavigation"_s,
                                           u"state.refreshMyIPThrottledForTabNavigation"_s,
                                           u"state.refreshMyIPThrottledForTabNavigation"_s}));
}

TEST_F(TabBarViewModelTest, DirectBuildOffersTheUpdatersFindingWhileThePreferenceIsOn)
{
    core.settings->setAutoUpdateAppEnable(true);
    core.updater->publish(found);
    make();
    // the updater's current record is applied before the constructor returns
    EXPECT_EQ(output().updateAvailable, true);
    EXPECT_EQ(output().updateVersion, u"2.0"_s);
    EXPECT_TRUE(output().showsUpdateButton());

    core.updater->publish({});
    EXPECT_EQ(output().updateAvailable, false);
    EXPECT_EQ(output().updateVersion, QString());
}

TEST_F(TabBarViewModelTest, DirectBuildRemembersAFindingMadeWhileThePreferenceWasOff)
{
    make();
    core.updater->publish(found);
    EXPECT_EQ(output().updateAvailable, false);
    EXPECT_EQ(output().updateVersion, QString());

    setPreference(true);
    EXPECT_EQ(output().updateAvailable, true);
    EXPECT_EQ(output().updateVersion, u"2.0"_s);
    EXPECT_FALSE(core.log.calls.contains(u"updater.checkForUpdates"_s));

    setPreference(false);
    EXPECT_EQ(output().updateAvailable, false);
    EXPECT_EQ(output().updateVersion, u"2.0"_s);
}

TEST_F(TabBarViewModelTest, DirectBuildUpdateTapInstallsAndForgetsTheFinding)
{
    core.settings->setAutoUpdateAppEnable(true);
    core.updater->publish(found);
    make();
    viewModel->handleUpdateButtonTapped();
    EXPECT_EQ(core.log.calls, QStringList{u"updater.installUpdate"_s});
    // the button stays; but the finding is gone, so the preference cannot bring it back
    EXPECT_EQ(output().updateAvailable, true);
    setPreference(false);
    setPreference(true);
    EXPECT_EQ(output().updateAvailable, false);
}

TEST_F(TabBarViewModelTest, AnyChangeOfTheStoreRunsThePreferenceRule)
{
    make();
    core.updater->publish(found);
    core.settings->setIconPlacement(u"both"_s);  // another key
    core.settings->setAutoUpdateAppEnable(true);  // changes the value, rule not yet run
    EXPECT_EQ(output().updateAvailable, false);
    pumpEvents();
    EXPECT_EQ(output().autoCheckForUpdatesIsOn, true);
    EXPECT_EQ(output().updateAvailable, true);
}

TEST_F(TabBarViewModelTest, TheUpdateButtonIsDisabledWhileConnectingOrSwitching)
{
    make();
    QSignalSpy disabled(viewModel.get(), &TabBarViewModel::isUpdateButtonDisabledChanged);
    EXPECT_FALSE(viewModel->isUpdateButtonDisabled());
    core.vpnState->publish(VPNConnectionState::connecting());
    ASSERT_TRUE(waitUntil([&] { return viewModel->isUpdateButtonDisabled(); }));
    core.vpnState->publish(VPNConnectionState::disconnected());
    ASSERT_TRUE(waitUntil([&] { return !viewModel->isUpdateButtonDisabled(); }));
    EXPECT_EQ(disabled.count(), 2);
}

class StoreBuildTabBarTest : public TabBarViewModelTest
{
protected:
    StoreBuildTabBarTest() : TabBarViewModelTest(AppDistributionType::appStore) {}
    const UpdateCheckResult storeUpdate{true, u"3.0"_s, u"https://varnhold.com/download"_s};
};

TEST_F(StoreBuildTabBarTest, WithThePreferenceOffNothingIsCheckedAndAnyChangeHidesTheButton)
{
    core.updater->publish(found);  // the updater is not followed in this build
    make();
    pumpEvents();
    EXPECT_TRUE(core.log.calls.isEmpty());
    EXPECT_EQ(output().updateAvailable, std::nullopt);

    core.settings->setIconPlacement(u"both"_s);
    pumpEvents();
    EXPECT_EQ(output().updateAvailable, false);
    // switched on with no result ever received: nothing changes, and no check starts
    setPreference(true);
    EXPECT_EQ(output().updateAvailable, false);
    EXPECT_TRUE(core.log.calls.isEmpty());
}

TEST_F(StoreBuildTabBarTest, WithThePreferenceOnOneCheckOffersItsVersionAndTheTapOpensTheStore)
{
    core.settings->setAutoUpdateAppEnable(true);
    core.appUpdate->checkResult = storeUpdate;
    make();
    ASSERT_TRUE(waitUntil([&] { return output().updateAvailable == true; }));
    EXPECT_EQ(output().updateVersion, u"3.0"_s);
    EXPECT_EQ(output().updateDownloadUrl, std::nullopt);
    setPreference(false);
    setPreference(true);
    EXPECT_EQ(output().updateAvailable, true);
    EXPECT_EQ(core.log.calls, QStringList{u"appUpdate.checkForUpdates"_s});

    viewModel->handleUpdateButtonTapped();
    pumpEvents();
    EXPECT_EQ(core.log.calls.last(), u"appUpdate.refreshRemoteConfigAndOpenUpdate"_s);
    setPreference(false);
    setPreference(true);
    EXPECT_EQ(output().updateAvailable, false);
}

TEST_F(StoreBuildTabBarTest, ACheckThatFindsNothingHidesTheButton)
{
    core.settings->setAutoUpdateAppEnable(true);
    make();
    pumpEvents();
    EXPECT_EQ(output().updateAvailable, false);
    EXPECT_FALSE(output().showsUpdateButton());
}
} // namespace
