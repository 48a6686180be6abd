/*
 * Tests of TabBarViewModel against recorded core services and a manual clock. The fixture builds
 * the view model with a screen-maker stub that records each request. It sets the app distribution
 * type for the test's lifetime and clears it in the destructor after the view model is gone. The
 * tests cover when tab screens are made (none before appearing, the selected one on appear, the
 * rest one per event-loop turn after the first frame), how the selection follows the TabBarManager
 * a turn later, which state refresh each pick triggers, and the update offer. Direct builds follow
 * the updater's published finding, gated by the auto-update preference, while store builds run one
 * check of their own.
 */
#include <QQuickItem>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "app/connection/ConnectionStatusManager.h"
#include "app/tabbar/TabBarViewModel.h"
#include "app/window/TabBarManager.h"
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
    // The default is a direct build. StoreBuildTabBarTest passes appStore instead.
    explicit TabBarViewModelTest(AppDistributionType build = AppDistributionType::direct)
    {
        AppDistributionType::setCurrent(build);
    }
    ~TabBarViewModelTest() override
    {
        // The view model is destroyed while the build type it was made under is still current.
        viewModel.reset();
        AppDistributionType::setCurrent(std::nullopt);
    }

    // Every tab's screen can be made unless `missing` names it; each making is recorded.
    void make(std::optional<Tab> missing = std::nullopt)
    {
        // made records every request, including the missing tab, so a test can tell a screen was
        // asked for even when it came back null.
        const auto makeScreen = [this, missing](Tab tab) -> QQuickItem * {
            made.append(tab);
            if (tab == missing)
                return nullptr;
            auto *screen = new QQuickItem;
            // Each screen is named by its tab's case name, for example map or settings, which the
            // tests read back through objectName.
            screen->setObjectName(tabCaseName(tab));
            return screen;
        };
        viewModel = std::make_unique<TabBarViewModel>(
            TabBarRouterEvents{},
            std::make_unique<ConnectionStatusManager>(*core.vpnState, *core.ipMonitoring, *core.signedIn), makeScreen,
            TabBarViewModel::Services{manager, core.state, core.appUpdate, core.settings, core.updater});
        // The spy is created after construction, so changes made inside the constructor are not
        // counted.
        changes = std::make_unique<QSignalSpy>(viewModel.get(), &TabBarViewModel::outputChanged);
    }
    // The tabs whose screens the output holds, in its order.
    QList<Tab> screenTabs() const
    {
        QList<Tab> tabs;
        for (const TabBarScreen &entry : output().tabViews)
            tabs.append(entry.tab);
        return tabs;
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
    QList<Tab> made;
    const SparkleUpdateInfo found{.isAvailable = true, .version = u"2.0"_s, .contentLength = 40000};
};

TEST_F(TabBarViewModelTest, StartsOnTheMapWithFourItemsAndNoOffer)
{
    make();
    EXPECT_EQ(output().selectedTab, Tab::map);
    ASSERT_EQ(output().tabs.size(), 4);
    // The settings item is compared whole: its tab, its title, the gear icon and an empty last
    // field.
    EXPECT_EQ(output().tabs.at(3), (TabBarItem<Tab>{Tab::settings, tabTitle(Tab::settings), u"gear"_s, {}}));
    EXPECT_EQ(output().tabs.at(0).title, QString());
    EXPECT_TRUE(output().tabViews.isEmpty());
    // direct build: the updater's current record has been applied, preference off
    EXPECT_EQ(output().updateAvailable, false);
    EXPECT_EQ(output().updateDownloadUrl, std::nullopt);
}

TEST_F(TabBarViewModelTest, AppearingMakesTheSelectedScreenOnlyAndTheFirstFrameTheOthersOnePerTurn)
{
    make();
    EXPECT_TRUE(made.isEmpty());
    viewModel->handleOnAppear();
    EXPECT_EQ(made, QList<Tab>{Tab::map});
    ASSERT_EQ(output().tabViews.size(), 1);
    EXPECT_EQ(output().tabViews.at(0).screen->objectName(), u"map"_s);
    // The view model parents the screens it makes.
    EXPECT_EQ(output().tabViews.at(0).screen->parent(), viewModel.get());

    // appearing again makes nothing and changes nothing
    changes->clear();
    viewModel->handleOnAppear();
    EXPECT_EQ(changes->count(), 0);

    viewModel->handleFirstFrameShown();
    EXPECT_EQ(made.size(), 1);  // not within the frame's own turn
    // one a turn: what waits in the queue meanwhile, as a click would, comes before the next one
    qsizetype madeWhenHeard = 0;
    // This queued call is posted after handleFirstFrameShown queued the first making, so it runs
    // between the second and third screens. At that point made holds map and statistics, which
    // gives 2.
    QMetaObject::invokeMethod(viewModel.get(), [&] { madeWhenHeard = made.size(); }, Qt::QueuedConnection);
    ASSERT_TRUE(waitUntil([&] { return output().tabViews.size() == 4; }));
    EXPECT_EQ(madeWhenHeard, 2);
    EXPECT_EQ(made, (QList<Tab>{Tab::map, Tab::statistics, Tab::profile, Tab::settings}));
    // Here the tab order of tabViews matches the making order.
    EXPECT_EQ(screenTabs(), made);
    // Extra turns make nothing more once all four screens exist.
    pumpEvents();
    EXPECT_EQ(made.size(), 4);
}

TEST_F(TabBarViewModelTest, ATabPickedBeforeItsScreenExistsBringsItAtOnceAndTheRestFollowLater)
{
    make();
    viewModel->handleOnAppear();
    changes->clear();
    viewModel->handleDidSelectTab(int(Tab::settings));
    // the selection and its screen come in one change
    EXPECT_EQ(changes->count(), 1);
    EXPECT_EQ(output().selectedTab, Tab::settings);
    // tabViews keeps tab order rather than making order, so settings follows map even though it
    // was made second.
    EXPECT_EQ(screenTabs(), (QList<Tab>{Tab::map, Tab::settings}));
    EXPECT_EQ(output().tabViews.at(1).screen->objectName(), u"settings"_s);

    // a screen the manager's tab needs comes with the selection too
    manager->setCurrentTab(Tab::profile);
    // The manager's change reaches the view model a turn later. Profile's screen is made then and
    // placed between map and settings.
    pumpEvents();
    EXPECT_EQ(screenTabs(), (QList<Tab>{Tab::map, Tab::profile, Tab::settings}));

    viewModel->handleFirstFrameShown();
    ASSERT_TRUE(waitUntil([&] { return output().tabViews.size() == 4; }));
    // The later one-per-turn making only adds statistics, the one tab not yet made. The output
    // still lists the screens in tab order.
    EXPECT_EQ(made, (QList<Tab>{Tab::map, Tab::settings, Tab::profile, Tab::statistics}));
    EXPECT_EQ(screenTabs(), (QList<Tab>{Tab::map, Tab::statistics, Tab::profile, Tab::settings}));
}

TEST_F(TabBarViewModelTest, NoScreenIsMadeBeforeTheBarAppearsAndAMissingOneIsNamed)
{
    make(Tab::settings);
    // Before appearing, a pick only records the selection and makes no screen.
    viewModel->handleDidSelectTab(int(Tab::profile));
    pumpEvents();
    EXPECT_TRUE(made.isEmpty());
    EXPECT_TRUE(output().tabViews.isEmpty());

    viewModel->handleOnAppear();
    // On appear only the selected tab, profile, is made, not map.
    EXPECT_EQ(made, QList<Tab>{Tab::profile});
    viewModel->handleDidSelectTab(int(Tab::settings));
    ASSERT_EQ(output().tabViews.size(), 2);
    // A screen that could not be made leaves an entry with a null screen and a text naming the
    // tab's case name.
    EXPECT_EQ(output().tabViews.at(1).screen, nullptr);
    EXPECT_EQ(output().tabViews.at(1).missingText, u"Tab not found: settings"_s);
    // a screen that could not be made is not asked for again
    viewModel->handleDidSelectTab(int(Tab::map));
    viewModel->handleDidSelectTab(int(Tab::settings));
    EXPECT_EQ(made.count(Tab::settings), 1);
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

    // The first clear drops earlier calls and the second drops the manager's own refresh. An
    // activation then selects profile in the view model without changing the manager's tab and
    // without any refresh, unlike a pick.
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
    // Profile triggers refreshState, and each of the other four picks triggers the throttled IP
    // refresh. The repeated settings pick still refreshes, which makes five calls.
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

    // Publishing an empty record clears the offer at once, without waiting a turn.
    core.updater->publish({});
    EXPECT_EQ(output().updateAvailable, false);
    EXPECT_EQ(output().updateVersion, QString());
}

TEST_F(TabBarViewModelTest, DirectBuildRemembersAFindingMadeWhileThePreferenceWasOff)
{
    make();
    // With the preference off, the finding is kept but not offered.
    core.updater->publish(found);
    EXPECT_EQ(output().updateAvailable, false);
    EXPECT_EQ(output().updateVersion, QString());

    setPreference(true);
    EXPECT_EQ(output().updateAvailable, true);
    EXPECT_EQ(output().updateVersion, u"2.0"_s);
    // Turning the preference on shows the stored finding without asking the updater for a new
    // check.
    EXPECT_FALSE(core.log.calls.contains(u"updater.checkForUpdates"_s));

    setPreference(false);
    EXPECT_EQ(output().updateAvailable, false);
    // Turning the preference off hides the offer but keeps its version.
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
    // The rule runs on the store's change notification a turn later and picks up the new
    // preference.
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
    // Exactly two change signals arrive, one for each flip of the disabled state.
    EXPECT_EQ(disabled.count(), 2);
}

class StoreBuildTabBarTest : public TabBarViewModelTest
{
protected:
    StoreBuildTabBarTest() : TabBarViewModelTest(AppDistributionType::appStore) {}
    // An available store result with version 3.0 and a download URL. The output must not expose
    // that URL.
    const UpdateCheckResult storeUpdate{true, u"3.0"_s, u"https://varnhold.com/download"_s};
};

TEST_F(StoreBuildTabBarTest, WithThePreferenceOffNothingIsCheckedAndAnyChangeHidesTheButton)
{
    core.updater->publish(found);  // the updater is not followed in this build
    make();
    pumpEvents();
    EXPECT_TRUE(core.log.calls.isEmpty());
    // In a store build, updateAvailable stays unset until a change in the store runs the
    // preference rule.
    EXPECT_EQ(output().updateAvailable, std::nullopt);

    core.settings->setIconPlacement(u"both"_s);
    pumpEvents();
    // A change to an unrelated key also runs the rule, and with the preference off it sets
    // updateAvailable to false.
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
    // The single check completes asynchronously, so the test waits for its result.
    ASSERT_TRUE(waitUntil([&] { return output().updateAvailable == true; }));
    EXPECT_EQ(output().updateVersion, u"3.0"_s);
    // The URL from the check is not passed to the output.
    EXPECT_EQ(output().updateDownloadUrl, std::nullopt);
    setPreference(false);
    setPreference(true);
    EXPECT_EQ(output().updateAvailable, true);
    // Toggling the preference does not start a second check, so only one check is logged.
    EXPECT_EQ(core.log.calls, QStringList{u"appUpdate.checkForUpdates"_s});

    viewModel->handleUpdateButtonTapped();
    pumpEvents();
    // The tap's call to the update service is logged after a turn.
    EXPECT_EQ(core.log.calls.last(), u"appUpdate.refreshRemoteConfigAndOpenUpdate"_s);
    setPreference(false);
    setPreference(true);
    // After the tap the finding is forgotten, so switching the preference back on no longer offers
    // it.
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
