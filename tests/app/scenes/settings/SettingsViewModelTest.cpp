/*
 * Exercises SettingsViewModel through SettingsScene. It covers the first read of stored settings,
 * the auto-connect switch's calls and outcomes, which outside changes the view model echoes, the
 * default-location picker, sign-in and sign-out, the login item, the update card for each
 * distribution type, and appearance, plus two pure helpers. Most tests act through write or
 * dispatchAction, settle the event loop, and compare the scene's shared call log. The echo tests
 * pin one rule: an outside change arriving while the view model is shown, on the auto-connect page
 * and signed in, is sent on as if the user made it. Hidden, on another page or signed out, nothing
 * is sent.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "core/model/SystemTypes.h"
#include "SettingsScene.h"
#include "tests/app/scenes/map/MapScene.h"
#include "tests/support/LogCapture.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Action = SettingsViewModel::Action;
using Field = SettingsViewModel::Field;
using SettingsEntity::Tabs;

namespace {
// Maps an unset value to "none", the spelling the test cases use for no preferred server.
QString stored(const std::optional<QString> &value)
{
    return value.value_or(u"none"_s);
}

// --- the first read ---

TEST(SettingsViewModelLoad, ReadsThePreferencesTheLoginItemAndTheKillSwitchOnce)
{
    // Everything is stored before make, so these values can only reach the state through the first
    // read.
    SettingsScene scene;
    scene.store->setPreferredAutoConnectServer(u"BER"_s);
    scene.store->setIsAnalyticsEnabled(true);
    scene.store->setIsExcludeLocalNetworks(true);
    scene.store->setAppearance(AppearanceOption::dark);
    scene.store->setIconPlacement(u"dockOnly"_s);
    scene.autoConnect->publish(AutoConnectOption::always);
    scene.autoLaunch.launchEnableAtStartup();
    const auto viewModel = scene.make();
    const SettingsViewModel::State &state = viewModel->state();
    EXPECT_EQ(state.autoConnectionServer, ServerDropdownSelection::server(u"BER"_s));
    EXPECT_TRUE(state.usingAutoConnect);
    EXPECT_TRUE(state.collectMetricsIsOn);
    EXPECT_TRUE(state.isNetworkVisibilityOn);
    EXPECT_EQ(state.appTheme, SettingsEntity::AppTheme::dark);
    EXPECT_EQ(state.iconLocation, SettingsEntity::AppIconLocation::dockOnly);
    EXPECT_TRUE(state.launchOnStartup);
    // no backend blocks traffic outside the tunnel: the row must not claim it does
    EXPECT_FALSE(state.isKillSwitchOn);
}

// An empty stored server reads as the fastest choice, and make removes the entry, so the store
// reports nullopt afterwards.
TEST(SettingsViewModelLoad, AnEmptyStoredPreferredServerReadsAsFastestAndIsRemoved)
{
    SettingsScene scene;
    scene.store->setPreferredAutoConnectServer(u""_s);
    const auto viewModel = scene.make();
    EXPECT_EQ(viewModel->state().autoConnectionServer, ServerDropdownSelection::fastest());
    EXPECT_EQ(scene.store->preferredAutoConnectServer(), std::nullopt);
}

// The second Germany location is created with the extra true flag and is left out, so one country
// gives one group with one server. A later list with two countries regroups after the scene
// settles.
TEST(SettingsViewModelLoad, GroupsTheServersWithoutThePrivateOnesAndFollowsTheList)
{
    SettingsScene scene;
    scene.servers->setServers({MapScene::location(u"Berlin"_s, u"Germany"_s, u"BER"_s, u"DEU"_s),
                               MapScene::location(u"Staff"_s, u"Germany"_s, u"STF"_s, u"DEU"_s, true)});
    const auto viewModel = scene.make();
    ASSERT_EQ(viewModel->state().serverGroups.size(), 1);
    EXPECT_EQ(viewModel->state().serverGroups[0].servers.size(), 1);
    scene.servers->setServers({MapScene::location(u"Paris"_s, u"France"_s, u"PAR"_s, u"FRA"_s),
                               MapScene::location(u"Berlin"_s, u"Germany"_s, u"BER"_s, u"DEU"_s)});
    SettingsScene::settle();
    EXPECT_EQ(viewModel->state().serverGroups.size(), 2);
}

// --- auto-connect ---

struct AutoConnectCase
{
    // connected makes turning on ask the restart question, and confirm is its answer. fails makes
    // any configuration other than off fail. calls is the expected log after the switch, and
    // endsOn, storedPreferred and errors are the expected outcome.
    const char *name;
    bool connected;
    bool startsOn;
    bool turnOn;
    bool confirm;
    bool fails;
    QStringList calls;
    bool endsOn;
    const char *storedPreferred;
    int errors;
};

class SettingsAutoConnect : public testing::TestWithParam<AutoConnectCase>
{
};

// The view model is set up with BER stored, auto-connect published as startsOn, and the VPN
// reported as connected or not. It is then put on the auto-connect page and the switch is written.
// The case decides whether a question comes first, which configurations follow, and where the
// switch, the stored server and the error count end up.
TEST_P(SettingsAutoConnect, TheSwitchConfiguresAndEchoesItsOwnOutcome)
{
    const AutoConnectCase &c = GetParam();
    SettingsScene scene;
    scene.store->setPreferredAutoConnectServer(u"BER"_s);
    scene.autoConnect->publish(c.startsOn ? AutoConnectOption::always : AutoConnectOption::off);
    scene.status->report(c.connected ? NEVPNStatus::connected : NEVPNStatus::disconnected);
    scene.confirmRestart = c.confirm;
    scene.autoConnect->fails = c.fails;
    const auto viewModel = scene.makeOnScreen(Tabs::autoConnect);
    // with auto-connect off the page opens on the fastest server: the user picks the city
    viewModel->dispatchAction(Action::SelectDefaultLocation, u"BER"_s);
    // Cleared so only the calls caused by the switch are compared.
    scene.log.clear();

    viewModel->write(Field::UsingAutoConnect, c.turnOn);
    SettingsScene::settle();

    EXPECT_EQ(scene.log, c.calls);
    EXPECT_EQ(viewModel->state().usingAutoConnect, c.endsOn);
    const QString preferred = QString::fromUtf8(c.storedPreferred);
    // The double's own preferred server and the store must agree.
    ASSERT_EQ(scene.autoConnect->preferred.value_or(u"none"_s), preferred);
    EXPECT_EQ(stored(scene.store->preferredAutoConnectServer()), preferred);
    // off resets the default location; on keeps it
    EXPECT_EQ(viewModel->state().autoConnectionServer,
              preferred == u"none" ? ServerDropdownSelection::fastest() : ServerDropdownSelection::server(preferred));
    EXPECT_EQ(scene.errors.size(), c.errors);
}

// The expected calls for turning on with BER selected and for turning off, in the order the
// service receives them.
const QStringList kOn{u"autoConnect.setPreferredServer BER"_s, u"autoConnect.configureAutoConnect 3"_s};
const QStringList kOff{u"autoConnect.setPreferredServer none"_s, u"autoConnect.configureAutoConnect 0"_s};

// failureAfterOk, step by step: the VPN is connected, so the question is logged first and
// confirmed. kOn follows, and the double fails the configuration and publishes off. The shown view
// model sends that on as kOff, shows one error, and ends off with no stored server. In
// onWhileConnectedCancel the declined question leads straight to kOff.
INSTANTIATE_TEST_SUITE_P(
    SettingsViewModel, SettingsAutoConnect,
    testing::Values(
        AutoConnectCase{"onWhileDisconnected", false, false, true, true, false, kOn, true, "BER", 0},
        AutoConnectCase{"onWhileConnectedOk", true, false, true, true, false, QStringList{u"question"_s} + kOn, true,
                        "BER", 0},
        AutoConnectCase{"onWhileConnectedCancel", true, false, true, false, false, QStringList{u"question"_s} + kOff,
                        false, "none", 0},
        AutoConnectCase{"offWhileConnected", true, true, false, true, false, kOff, false, "none", 0},
        AutoConnectCase{"offWhileDisconnected", false, true, false, true, false, kOff, false, "none", 0},
        AutoConnectCase{"failureWhileDisconnected", false, false, true, true, true, kOn + kOff, false, "none", 1},
        AutoConnectCase{"failureAfterOk", true, false, true, true, true, QStringList{u"question"_s} + kOn + kOff,
                        false, "none", 1}),
    [](const auto &info) { return std::string(info.param.name); });

// --- the echo rule ---

TEST(SettingsEcho, AChangeTheViewModelMakesOnScreenIsSentAsIfTheUserMadeIt)
{
    // Off published from outside while the page is shown: the view model sends kOff and clears the
    // stored server.
    SettingsScene scene;
    scene.autoConnect->publish(AutoConnectOption::always);
    scene.store->setPreferredAutoConnectServer(u"BER"_s);
    const auto viewModel = scene.makeOnScreen(Tabs::autoConnect);
    // turned off elsewhere: the switch and the location follow, and each change is sent
    scene.autoConnect->publish(AutoConnectOption::off);
    SettingsScene::settle();
    EXPECT_EQ(scene.log, kOff);
    EXPECT_EQ(scene.store->preferredAutoConnectServer(), std::nullopt);
}

struct OffScreenCase
{
    const char *name;
    // Runs after makeOnScreen and before the outside change, to take the view model out of the
    // echo condition.
    std::function<void(SettingsScene &, SettingsViewModel &)> arrange;
};

class SettingsEchoOffScreen : public testing::TestWithParam<OffScreenCase>
{
};

// With the view model hidden, on another page or signed out, the outside off still turns the
// switch off. Nothing is logged, and the stored server stays BER.
TEST_P(SettingsEchoOffScreen, SendsNothing)
{
    SettingsScene scene;
    scene.autoConnect->publish(AutoConnectOption::always);
    scene.store->setPreferredAutoConnectServer(u"BER"_s);
    const auto viewModel = scene.makeOnScreen(Tabs::autoConnect);
    GetParam().arrange(scene, *viewModel);
    SettingsScene::settle();
    scene.autoConnect->publish(AutoConnectOption::off);
    SettingsScene::settle();
    EXPECT_FALSE(viewModel->state().usingAutoConnect);
    EXPECT_EQ(scene.log, QStringList());
    EXPECT_EQ(scene.store->preferredAutoConnectServer(), u"BER"_s);
}

INSTANTIATE_TEST_SUITE_P(
    SettingsViewModel, SettingsEchoOffScreen,
    testing::Values(OffScreenCase{"hidden", [](SettingsScene &, SettingsViewModel &vm) { vm.setShown(false); }},
                    OffScreenCase{"otherPage",
                                  [](SettingsScene &, SettingsViewModel &vm) {
                                      vm.dispatchAction(Action::SelectTab, SettingsEntity::rawValue(Tabs::general));
                                  }},
                    OffScreenCase{"signedOut", [](SettingsScene &s, SettingsViewModel &) { s.auth->setAuthorized(false); }}),
    [](const auto &info) { return std::string(info.param.name); });

// Writing values the view model already holds sends nothing: always found on arrival, the fastest
// location with no stored server, and metrics already on.
TEST(SettingsEcho, NeitherTheValueFoundOnArrivalNorAnEqualValueIsSent)
{
    SettingsScene scene;
    scene.autoConnect->publish(AutoConnectOption::always);
    scene.store->setIsAnalyticsEnabled(true);
    const auto viewModel = scene.makeOnScreen(Tabs::autoConnect);
    viewModel->write(Field::UsingAutoConnect, true);
    viewModel->setAutoConnectionServer(ServerDropdownSelection::fastest());
    SettingsScene::settle();
    EXPECT_EQ(scene.log, QStringList());
    viewModel->dispatchAction(Action::SelectTab, SettingsEntity::rawValue(Tabs::general));
    SettingsScene::settle();
    viewModel->write(Field::CollectMetricsIsOn, true);
    SettingsScene::settle();
    EXPECT_EQ(scene.log, QStringList());
}

// The two general switches write the store directly. Automatic updates turned on in the store from
// outside reach both the state and the updater.
TEST(SettingsEcho, TheGeneralSwitchesWriteTheStoreAndAnOutsideChangeIsEchoed)
{
    SettingsScene scene;
    const auto viewModel = scene.makeOnScreen(Tabs::general);
    viewModel->write(Field::CollectMetricsIsOn, true);
    viewModel->write(Field::IsNetworkVisibilityOn, true);
    SettingsScene::settle();
    EXPECT_TRUE(scene.store->isAnalyticsEnabled());
    EXPECT_TRUE(scene.store->isExcludeLocalNetworks());
    // automatic updates turned on from outside the page still reach the updater
    scene.store->setAutoUpdateAppEnable(true);
    SettingsScene::settle();
    EXPECT_TRUE(viewModel->state().autoCheckForUpdatesIsOn);
    EXPECT_TRUE(scene.updater->automaticallyChecksForUpdates());
}

// The 100 ms latency keeps the first configuration pending while off is written. Four
// settle-and-advance rounds let both finish. The log must hold exactly kOn then kOff, with no echo
// of either outcome sending another call.
TEST(SettingsEcho, AQuickOnAndOffEndsOffWithoutPingPong)
{
    SettingsScene scene;
    scene.store->setPreferredAutoConnectServer(u"BER"_s);
    scene.autoConnect->latency = 100ms;
    const auto viewModel = scene.makeOnScreen(Tabs::autoConnect);
    viewModel->dispatchAction(Action::SelectDefaultLocation, u"BER"_s);
    viewModel->write(Field::UsingAutoConnect, true);
    viewModel->write(Field::UsingAutoConnect, false);
    for (int round = 0; round < 4; ++round) {
        SettingsScene::settle();
        scene.clock.advance(100ms);
    }
    SettingsScene::settle();
    EXPECT_EQ(scene.log, kOn + kOff);
    EXPECT_FALSE(viewModel->state().usingAutoConnect);
    EXPECT_EQ(viewModel->state().autoConnectionServer, ServerDropdownSelection::fastest());
    EXPECT_EQ(scene.autoConnect->currentAutoConnectState(), AutoConnectOption::off);
}

// --- the default location ---

TEST(SettingsDefaultLocation, ThePickersChoiceIsStoredAtOnceWhetherAutoConnectIsOnOrOff)
{
    SettingsScene scene;
    const auto viewModel = scene.makeOnScreen(Tabs::autoConnect);
    // The store is written before any settle, so the choice is stored during the call itself;
    // choosing fastest removes the entry again.
    viewModel->setAutoConnectionServer(ServerDropdownSelection::server(u"PAR"_s));
    EXPECT_EQ(scene.store->preferredAutoConnectServer(), u"PAR"_s);
    EXPECT_FALSE(viewModel->state().usingAutoConnect);
    viewModel->setAutoConnectionServer(ServerDropdownSelection::fastest());
    EXPECT_EQ(scene.store->preferredAutoConnectServer(), std::nullopt);
    SettingsScene::settle();
    EXPECT_EQ(scene.log, QStringList());  // nothing reaches the auto-connect service
}

// Toggling FRA expands only France's group and leaves DEU folded. A second toggle folds it again,
// and the unknown code XYZ leaves FRA folded.
TEST(SettingsDefaultLocation, UnfoldingTogglesTheFirstGroupOfTheCountryOnly)
{
    SettingsScene scene;
    scene.servers->setServers({MapScene::location(u"Berlin"_s, u"Germany"_s, u"BER"_s, u"DEU"_s),
                               MapScene::location(u"Paris"_s, u"France"_s, u"PAR"_s, u"FRA"_s)});
    const auto viewModel = scene.make();
    const auto expanded = [&](const QString &code) {
        for (const ServerDropdownGroup &group : viewModel->state().serverGroups) {
            if (group.countryCode == code)
                return group.isExpanded;
        }
        return false;
    };
    viewModel->dispatchAction(Action::ToggleCountryExpansion, u"FRA"_s);
    EXPECT_TRUE(expanded(u"FRA"_s));
    EXPECT_FALSE(expanded(u"DEU"_s));
    viewModel->dispatchAction(Action::ToggleCountryExpansion, u"FRA"_s);
    viewModel->dispatchAction(Action::ToggleCountryExpansion, u"XYZ"_s);
    EXPECT_FALSE(expanded(u"FRA"_s));
}

// --- signing in ---

TEST(SettingsSignIn, TheSidebarStartsTheBrowserSignInAndAFailureShowsAToast)
{
    SettingsScene scene;
    const auto viewModel = scene.make();
    scene.log.clear();
    // Signing in asks the auth double to authorise. When authorisation fails, its message reaches
    // showError and is collected as one error.
    viewModel->logIn();
    EXPECT_EQ(scene.log, QStringList{u"auth.authorize"_s});
    EXPECT_TRUE(scene.errors.isEmpty());
    scene.auth->authorizeFails = true;
    viewModel->logIn();
    EXPECT_EQ(scene.errors, QStringList{u"no browser"_s});
}

// --- the login item ---

TEST(SettingsLaunchAtLogin, AChangeWritesTheLoginItem)
{
    SettingsScene scene;
    const auto viewModel = scene.makeOnScreen(Tabs::general);
    // Turning the login item on writes the autostart entry, which the manager then reports.
    viewModel->write(Field::LaunchOnStartup, true);
    SettingsScene::settle();
    EXPECT_TRUE(scene.autoLaunch.launchesAtStartup());
    EXPECT_TRUE(viewModel->state().launchOnStartup);
}

TEST(SettingsLaunchAtLogin, AFailureRevertsTheSwitchWithoutAnEchoAndSaysSo)
{
    SettingsScene scene;
    // a file where the autostart folder should be: the entry cannot be written
    QFile blocker(scene.autostartFolder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const auto viewModel = scene.makeOnScreen(Tabs::general);
    // Captures the settings log category so the failure's message can be checked.
    LogCapture log("varnhold.settings");
    int changes = 0;
    QObject::connect(viewModel.get(), &SettingsViewModel::stateChanged, [&] { ++changes; });
    viewModel->write(Field::LaunchOnStartup, true);
    SettingsScene::settle();
    EXPECT_FALSE(viewModel->state().launchOnStartup);
    EXPECT_EQ(changes, 2);  // on by the switch, back off: no second attempt to turn it off
    EXPECT_EQ(scene.errors.size(), 1);
    EXPECT_TRUE(log.contains(u"Error changing autostart settings:"_s));
}

// --- the update card ---

TEST(SettingsUpdateCard, DirectBuildRemembersAResultWhileUpdatesAreOffAndShowsItWhenTurnedOn)
{
    AppDistributionType::setCurrent(AppDistributionType::direct);
    SettingsScene scene;
    const auto viewModel = scene.makeOnScreen(Tabs::general);
    scene.updater->announce({.isAvailable = true, .version = u"2.0.1"_s});
    SettingsScene::settle();
    EXPECT_FALSE(viewModel->state().updateAvailable);

    viewModel->write(Field::AutoCheckForUpdatesIsOn, true);
    SettingsScene::settle();
    EXPECT_TRUE(viewModel->state().updateAvailable);
    EXPECT_EQ(viewModel->state().updateVersion, u"2.0.1"_s);
    EXPECT_FALSE(scene.log.contains(u"updater.checkForUpdatesInBackground"_s));

    // any write of the store re-evaluates the card from what was remembered
    scene.store->setAutoUpdateAppEnable(false);
    SettingsScene::settle();
    EXPECT_FALSE(viewModel->state().updateAvailable);
    viewModel->setShown(false);
    scene.store->setAutoUpdateAppEnable(true);
    SettingsScene::settle();
    EXPECT_TRUE(viewModel->state().updateAvailable);

    // Tapping update on this distribution asks the updater to install.
    viewModel->dispatchAction(Action::TapUpdateButton);
    SettingsScene::settle();
    EXPECT_TRUE(scene.log.contains(u"updater.installUpdate"_s));
}

// App-store distribution. The check runs once at start, and turning updates off and on again
// re-evaluates the card from that result without a second check. Tapping update calls the update
// service and leaves the card as it was.
TEST(SettingsUpdateCard, StoreBuildChecksAtStartAndReevaluatesOnAnyStoreWrite)
{
    AppDistributionType::setCurrent(AppDistributionType::appStore);
    SettingsScene scene;
    scene.store->setAutoUpdateAppEnable(true);
    scene.appUpdate->result = {.updateAvailable = true, .version = u"3.1"_s, .downloadUrl = std::nullopt};
    const auto viewModel = scene.make();
    SettingsScene::settle();
    EXPECT_TRUE(viewModel->state().updateAvailable);
    EXPECT_EQ(viewModel->state().updateVersion, u"3.1"_s);

    scene.store->setAutoUpdateAppEnable(false);
    SettingsScene::settle();
    EXPECT_FALSE(viewModel->state().updateAvailable);
    scene.store->setAutoUpdateAppEnable(true);
    SettingsScene::settle();
    EXPECT_TRUE(viewModel->state().updateAvailable);
    EXPECT_EQ(scene.log.count(u"appUpdate.checkForUpdates"_s), 1);

    viewModel->dispatchAction(Action::TapUpdateButton);
    SettingsScene::settle();
    EXPECT_TRUE(scene.log.contains(u"appUpdate.refreshRemoteConfigAndOpenUpdate"_s));
    EXPECT_TRUE(viewModel->state().updateAvailable);  // the card is left as it was
}

// --- theme and placement ---

TEST(SettingsAppearance, ThemeAndPlacementGoThroughTheManagerAndSurviveARestart)
{
    // Applied on a shown view model, then read back by a new one from the same scene's settings
    // file.
    SettingsScene scene;
    {
        const auto viewModel = scene.makeOnScreen(Tabs::appearance);
        viewModel->dispatchAction(Action::SetAppTheme, u"dark"_s);
        viewModel->dispatchAction(Action::SetIconLocation, u"menuBarOnly"_s);
        // the same card again applies again
        viewModel->dispatchAction(Action::SetAppTheme, u"dark"_s);
        SettingsScene::settle();
        EXPECT_EQ(scene.log, (QStringList{u"appearance.setupTheme dark"_s, u"appearance.setupIconPlacement menuBarOnly"_s,
                                          u"appearance.setupTheme dark"_s}));
    }
    const auto restarted = scene.make();
    EXPECT_EQ(restarted->state().appTheme, SettingsEntity::AppTheme::dark);
    EXPECT_EQ(restarted->state().iconLocation, SettingsEntity::AppIconLocation::menuBarOnly);
}

// --- signing out ---

TEST(SettingsSignOut, SigningOutAwayFromGeneralSelectsGeneralAgain)
{
    // Signing out while on appearance returns the view model to general and clears the signed-in
    // flag.
    SettingsScene scene;
    const auto viewModel = scene.makeOnScreen(Tabs::appearance);
    scene.auth->setAuthorized(false);
    SettingsScene::settle();
    EXPECT_EQ(viewModel->state().selectedTab, Tabs::general);
    EXPECT_FALSE(viewModel->state().isSignedIn);
}

// --- pure rules ---

struct SpacingCase
{
    const char *name;
    double width;
    double spacing;
};

class CardSpacing : public testing::TestWithParam<SpacingCase>
{
};

// The cases fit spacing = (width − 433) / 2 held between 8 and 30. For example, 463 gives 15, 450
// gives 8.5, 500 gives 33.5 capped to 30, and 420 or below gives 8.
TEST_P(CardSpacing, SpreadsThreeCardsBetweenEightAndThirty)
{
    EXPECT_DOUBLE_EQ(cardSpacing(GetParam().width), GetParam().spacing);
}

INSTANTIATE_TEST_SUITE_P(SettingsAppearance, CardSpacing,
                         testing::Values(SpacingCase{"wide", 500, 30}, SpacingCase{"justAboveTheFloor", 450, 8.5},
                                         SpacingCase{"atTheFloor", 420, 8}, SpacingCase{"narrow", 20, 8},
                                         SpacingCase{"negative", -5, 8}, SpacingCase{"between", 463, 15}),
                         [](const auto &info) { return std::string(info.param.name); });

// The update's version wins, then the build's, and with neither a dash is shown.
TEST(DisplayedVersion, PrefersTheUpdateThenTheBuildThenADash)
{
    EXPECT_EQ(displayedVersion(u"2.0"_s, u"1.4"_s), u"2.0"_s);
    EXPECT_EQ(displayedVersion({}, u"1.4"_s), u"1.4"_s);
    EXPECT_EQ(displayedVersion({}, std::nullopt), u"\u2014"_s);
}
} // namespace
