/*
 * Unit tests for the profile's entity helpers and its view model, the latter run against the
 * doubles of ProfileServices on a manual clock. Most tests build the view model signed in or out,
 * dispatch actions or change a double, then pump events and advance the clock so that queued steps
 * and delayed replies complete. Only then are state, router events, auth calls, toasts and log
 * lines checked. Parameterised suites cover how the usage card sums days, how the two-factor row
 * reacts to sign-in and page failures, and how the stored members are searched for the two
 * subjects.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "app/scenes/profile/ProfileEntity.h"
#include "app/scenes/profile/ProfileViewModel.h"
#include "text/TextCatalog.h"
#include "tests/app/scenes/profile/ProfileFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PreferredLanguagesScope.h"

using namespace Qt::StringLiterals;
using namespace ProfileEntity;

namespace {

// Seconds in a day and in an hour, for building usage cases.
constexpr qint64 kDay = 86400;
constexpr qint64 kHour = 3600;

QString usage(const ProfileState &state)
{
    // Returns the usage text, or a marker that cannot be mistaken for a formatted duration when
    // there is no card.
    return state.statisticInfoCard ? state.statisticInfoCard->subtitle.title : u"(none)"_s;
}

TEST(ProfileEntity, TitlesAndInitialCards)
{
    // The two-factor title is the same fixed text in both languages, while the other titles come
    // from the catalogue.
    for (const QString &language : {u"en"_s, u"ar"_s}) {
        PreferredLanguagesScope scope({language});
        EXPECT_EQ(title(ControlPanelBtns::multifactor), u"2-Factor Authentication"_s) << language.toStdString();
        EXPECT_EQ(title(ControlPanelBtns::contuctus), R::string().localizable().contact_us().text());
        EXPECT_EQ(title(ReferFriendStep::second),
                  R::string().localizable().referral_step_wait_for_subscription_title().text());
    }
    EXPECT_EQ(AccountInfoCardData::initialStatisticsCard().subtitle, AccountInfoCardData::SubtitleType::text(u"—"_s));
    EXPECT_EQ(AccountInfoCardData::initialStatisticsCard().icon, u"clock"_s);
    EXPECT_EQ(AccountInfoCardData::initialEmailCard().subtitle, AccountInfoCardData::SubtitleType::text(u""_s));
    EXPECT_EQ(AccountInfoCardData::initialEmailCard().icon, u"person.fill"_s);
    EXPECT_EQ(allProfileViewTabs(),
              (QList<ProfileViewTab>{ProfileViewTab::overview, ProfileViewTab::referrals, ProfileViewTab::signInPrompt}));
}

TEST(ProfileEntity, WeeksCompareInOrderAndSumTheirDaysWithoutWrapping)
{
    const DailyStatistic monday{u"2026-01-05"_s, 1, 60, 2};
    const DailyStatistic tuesday{u"2026-01-06"_s, 3, 120, 4};
    // Equality depends on the order of the days; the sum ignores the first field, 60 + 120 = 180.
    EXPECT_NE((StatisticsUI{180, {monday, tuesday}}), (StatisticsUI{180, {tuesday, monday}}));
    EXPECT_EQ((StatisticsUI{0, {monday, tuesday}}).summedSessionsTime(), 180);

    const qint64 most = std::numeric_limits<qint64>::max();
    const DailyStatistic huge{u"2026-01-07"_s, 0, most - 10, 0};
    // (most - 10) + 120 would overflow, so the sum stops at the largest qint64.
    EXPECT_EQ((StatisticsUI{0, {huge, tuesday}}).summedSessionsTime(), most);
}

class ProfileViewModelTest : public testing::Test
{
protected:
    // The sign-in state is set before construction, so the view model starts with it rather than
    // receiving a change.
    void make(bool signedIn)
    {
        services.signIn(signedIn);
        viewModel = services.makeViewModel();
        pumpEvents();
    }
    // The screen appears and its refresh and statistics fetch complete.
    void appear()
    {
        viewModel->dispatchAction(ProfileViewModel::Action::Appear);
        services.settleRefresh();
        pumpEvents();
    }
    const ProfileState &state() const { return viewModel->state(); }

    ProfileServices services;
    std::unique_ptr<ProfileViewModel> viewModel;
};

TEST_F(ProfileViewModelTest, TheSignInStateHandedOverAtConstructionChangesNothing)
{
    // Starting signed in triggers neither a refresh nor a fetch and keeps the sign-in prompt tab
    // and the initial email card, even though isLoggedIn is already true.
    make(true);
    services.settleRefresh();
    EXPECT_EQ(services.stateService->refreshes, 0);
    EXPECT_EQ(services.statistics->fetches, 0);
    EXPECT_TRUE(state().isLoggedIn);
    EXPECT_EQ(state().selectedTab, ProfileViewTab::signInPrompt);
    EXPECT_EQ(state().userInfoCard, AccountInfoCardData::initialEmailCard());
    // the flag and the link follow the account state from the start
    EXPECT_EQ(state().referalLink, u"https://varnhold.example/r/friend-42"_s);
    services.stateService->setTwoFactor(true);
    pumpEvents();
    EXPECT_TRUE(state().isMultifactorEnabled);
}

TEST_F(ProfileViewModelTest, ASignInWhileAnotherTabShowsLeavesTheUsageForTheNextAppearance)
{
    make(false);
    // Off the profile tab, a signed-in signal refreshes the account and fills the overview, but
    // the statistics wait for the next appearance.
    services.tabManager->setCurrentTab(Tab::map);
    services.signIn(true);
    services.authService->setAuthorized(true);
    services.settleRefresh();

    EXPECT_EQ(services.stateService->refreshes, 1);
    EXPECT_TRUE(state().isLoggedIn);
    EXPECT_EQ(state().selectedTab, ProfileViewTab::overview);
    EXPECT_EQ(state().userInfoCard, AccountInfoCardData::emailCard(u"ada@example.org"_s));
    EXPECT_EQ(state().referalLink, u"https://varnhold.example/r/friend-42"_s);
    EXPECT_EQ(usage(state()), u"—"_s);
    EXPECT_EQ(services.statistics->fetches, 0);

    services.tabManager->setCurrentTab(Tab::profile);
    appear();
    EXPECT_EQ(usage(state()), u"1h 0m"_s);
}

TEST_F(ProfileViewModelTest, ASignInWhileTheProfileShowsLoadsTheUsage)
{
    make(false);
    // The same sign-in with the profile tab current fetches the week at once.
    services.signIn(true);
    services.authService->setAuthorized(true);
    services.settleRefresh();
    pumpEvents();
    EXPECT_EQ(services.statistics->fetches, 1);
    EXPECT_EQ(usage(state()), u"1h 0m"_s);
    EXPECT_EQ(state().statisticData->weeklyStatistics.size(), 1);
}

TEST_F(ProfileViewModelTest, EveryAppearanceShowsTheOverviewOrTheSignInPrompt)
{
    make(true);
    appear();
    viewModel->dispatchAction(ProfileViewModel::Action::SelectTab, int(ProfileViewTab::referrals));
    EXPECT_EQ(state().selectedTab, ProfileViewTab::overview);  // the page changes on a later turn
    pumpEvents();
    EXPECT_EQ(state().selectedTab, ProfileViewTab::referrals);
    appear();
    EXPECT_EQ(state().selectedTab, ProfileViewTab::overview);

    // the stored flag decides, even against the auth service
    services.settings.store().setIsAuthorized(false);
    appear();
    EXPECT_FALSE(state().isLoggedIn);
    EXPECT_EQ(state().selectedTab, ProfileViewTab::signInPrompt);
    EXPECT_EQ(services.stateService->refreshes, 2);  // a signed-out appearance refreshes nothing
}

struct UsageCase
{
    const char *name;
    QList<qint64> days;
    qint64 reportedWeek;
    QString expected;
};

class ProfileUsageCard : public ProfileViewModelTest, public testing::WithParamInterface<UsageCase>
{};

TEST_P(ProfileUsageCard, SumsTheDaysThroughTheSharedFormatter)
{
    // Clears the default week so only the case's days count.
    services.statistics->week = {};
    services.statistics->week.lastWeekSessionTime = GetParam().reportedWeek;
    for (const qint64 seconds : GetParam().days)
        services.statistics->week.lastWeekDaily.append({u"2026-01-01"_s, 0, seconds, 0});
    make(true);
    appear();
    EXPECT_EQ(usage(state()), GetParam().expected);
    EXPECT_EQ(state().userName, u"ada@example.org"_s);
}

// In emptyWeek the reported 5000 seconds are ignored and an empty sum reads 0m; 86400 + 3600 + 61
// = 90061 seconds reads 1d 1h 1m, with the second dropped once days show; 30 + 45 = 75 reads 1m
// 15s.
INSTANTIATE_TEST_SUITE_P(Profile, ProfileUsageCard, testing::Values(
    UsageCase{"emptyWeek", {}, 5000, u"0m"_s},
    UsageCase{"oneDayOneHourOneMinuteOneSecond", {kDay, kHour, 61}, 7, u"1d 1h 1m"_s},
    UsageCase{"minutesAndSeconds", {30, 45}, 0, u"1m 15s"_s}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ProfileViewModelTest, AFailedFetchKeepsTheCardAndSaysWhy)
{
    services.statistics->fails = true;
    make(true);
    // Capture starts after construction, so only the appearance's lines are seen.
    LogCapture log("varnhold.profile");
    appear();
    EXPECT_EQ(usage(state()), u"—"_s);
    // The logged line ends with the message of the exception the repository threw.
    EXPECT_TRUE(log.contains(u"❌ failure to get statistics: statistics unavailable"_s));
}

TEST_F(ProfileViewModelTest, AReplyAskedForBeforeASignOutIsNotShownAfterIt)
{
    // The reply waits five seconds, so the sign-out lands while the fetch is still pending.
    services.statistics->delay = 5s;
    make(true);
    viewModel->dispatchAction(ProfileViewModel::Action::Appear);
    services.settleRefresh();
    ASSERT_EQ(services.statistics->fetches, 1);

    services.signIn(false);
    services.authService->setAuthorized(false);
    pumpEvents();
    EXPECT_FALSE(state().isLoggedIn);
    // Releasing the delayed reply after the sign-out must leave the card, the data and the email
    // card cleared.
    services.clock.advance(5s);
    pumpEvents();
    EXPECT_EQ(usage(state()), u"—"_s);
    EXPECT_FALSE(state().statisticData);
    EXPECT_EQ(state().userInfoCard, AccountInfoCardData::initialEmailCard());
}

TEST_F(ProfileViewModelTest, AReplyFromBeforeASignOutAndInIsDroppedForTheNewOnes)
{
    services.statistics->delay = 5s;
    make(true);
    viewModel->dispatchAction(ProfileViewModel::Action::Appear);
    services.settleRefresh();

    // Only the auth signal changes here and the stored flag stays signed in, so the next signed-in
    // signal refreshes and fetches again.
    services.authService->setAuthorized(false);
    pumpEvents();
    // The second fetch captures this 120-second week, while the first still holds the 3600-second
    // one.
    services.statistics->week = {{{u"2026-01-02"_s, 0, 120, 0}}, 120, 120};
    services.authService->setAuthorized(true);
    services.settleRefresh();  // the new account's fetch starts
    services.clock.advance(5s);  // both replies arrive, the old one first
    pumpEvents();
    // 120 seconds reads 2m 0s, so the older reply, which arrived first, did not remain on the
    // card.
    EXPECT_EQ(usage(state()), u"2m 0s"_s);
    EXPECT_EQ(services.statistics->fetches, 2);
}

struct MultifactorCase
{
    const char *name;
    bool storedSignedIn;
    QString pageError;
    QStringList authCalls;
    std::optional<CustomAlertType::Value> toast;
};

class ProfileMultifactorRow : public ProfileViewModelTest, public testing::WithParamInterface<MultifactorCase>
{};

TEST_P(ProfileMultifactorRow, OpensThePageOrSaysWhyNot)
{
    const MultifactorCase &c = GetParam();
    make(true);
    // The stored flag is changed after construction, so it is read when the row is tapped.
    services.settings.store().setIsAuthorized(c.storedSignedIn);
    services.authService->pageError = c.pageError;
    viewModel->dispatchAction(ProfileViewModel::Action::OverViewAction,
                              OverViewAction::open(OverViewAction::ScreenToOpen::Multifactor).toVariant());
    pumpEvents();
    EXPECT_EQ(services.authService->calls, c.authCalls);
    const auto &toasts = services.toasts.alerts();
    // At most one two-second toast: Info with the unauthorized texts when signed out, or Error
    // with the page's own message when opening fails.
    ASSERT_EQ(toasts.size(), c.toast ? 1 : 0);
    if (!c.toast)
        return;
    const auto texts = R::string().localizable();
    EXPECT_EQ(toasts.first().type, *c.toast);
    EXPECT_EQ(toasts.first().duration, 2.0);
    if (*c.toast == CustomAlertType::Info) {
        EXPECT_EQ(toasts.first().title, texts.unauthorized().text());
        EXPECT_EQ(toasts.first().message, texts.you_didnt_login().text());
    } else {
        EXPECT_EQ(toasts.first().title, texts.error().text());
        EXPECT_EQ(toasts.first().message, c.pageError);
    }
}

// Signed out, no auth call is made at all; signed in, the page is asked for once whether it fails
// or not.
INSTANTIATE_TEST_SUITE_P(Profile, ProfileMultifactorRow, testing::Values(
    MultifactorCase{"signedOut", false, {}, {}, CustomAlertType::Info},
    MultifactorCase{"failingService", true, u"no set-up link"_s, {u"presentTwoFactorAuth"_s}, CustomAlertType::Error},
    MultifactorCase{"opened", true, {}, {u"presentTwoFactorAuth"_s}, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ProfileViewModelTest, TheReferralPageFailingShowsTheErrorToast)
{
    make(true);
    services.authService->pageError = u"no programme link"_s;
    viewModel->dispatchAction(ProfileViewModel::Action::TapLearnMore);
    pumpEvents();
    ASSERT_EQ(services.toasts.alerts().size(), 1);
    EXPECT_EQ(services.toasts.alerts().first().type, CustomAlertType::Error);
    EXPECT_EQ(services.toasts.alerts().first().message, u"no programme link"_s);
}

TEST_F(ProfileViewModelTest, OverviewActionsReachTheirTargets)
{
    make(true);
    using Kind = OverViewAction::Kind;
    using Screen = OverViewAction::ScreenToOpen;
    // Help centre, privacy and terms go out as router links, contact us as a screen, login and
    // sign-up as auth calls, and settings as a tab change.
    for (const OverViewAction &action :
         {OverViewAction::open(Screen::HelpCenter), OverViewAction::of(Kind::PrivacyPolicy),
          OverViewAction::of(Kind::TermsOfService), OverViewAction::of(Kind::ContactUS), OverViewAction::of(Kind::Login),
          OverViewAction::of(Kind::Signup), OverViewAction::open(Screen::Settings)})
        viewModel->dispatchAction(ProfileViewModel::Action::OverViewAction, action.toVariant());
    viewModel->dispatchAction(ProfileViewModel::Action::LogIn);
    viewModel->dispatchAction(ProfileViewModel::Action::CreateAccount);
    // not an action: ignored with a warning
    LogCapture log("varnhold.profile");
    // A map whose kind matches no action is dropped with exactly one warning.
    viewModel->dispatchAction(ProfileViewModel::Action::OverViewAction, QVariantMap{{u"kind"_s, 99}});
    pumpEvents();

    EXPECT_EQ(services.record.links, (QList<ProfileRouterLinkType>{ProfileRouterLinkType::helpCenter,
                                                                  ProfileRouterLinkType::privacyPolicy,
                                                                  ProfileRouterLinkType::termsOfService}));
    EXPECT_EQ(services.record.screens, QList<ProfileRouterScreenType>{ProfileRouterScreenType::contactUS});
    EXPECT_EQ(services.authService->calls,
              (QStringList{u"authorize"_s, u"register"_s, u"authorize"_s, u"register"_s}));
    EXPECT_EQ(services.tabManager->currentTab(), Tab::settings);
    EXPECT_TRUE(services.record.alerts.isEmpty());
    EXPECT_EQ(log.warnings().size(), 1);
}

TEST_F(ProfileViewModelTest, CopiesOnlyAUsableLink)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // A known text on the clipboard shows whether a copy happened.
    clipboard->setText(u"kept"_s);
    services.stateService->setLink(QString());
    make(true);
    // An empty link from the state service is held as no link, so copying leaves the clipboard
    // alone.
    EXPECT_FALSE(state().referalLink);
    viewModel->dispatchAction(ProfileViewModel::Action::TapCopyLink);
    EXPECT_EQ(clipboard->text(), u"kept"_s);

    services.stateService->setLink(u"https://varnhold.example/r/ada"_s);
    pumpEvents();
    viewModel->dispatchAction(ProfileViewModel::Action::TapCopyLink);
    EXPECT_EQ(clipboard->text(), u"https://varnhold.example/r/ada"_s);

    services.stateService->setLink(QString());  // an empty link is stored as none
    pumpEvents();
    EXPECT_FALSE(state().referalLink);
}

TEST_F(ProfileViewModelTest, LogoutClearsTheScreenFirstAndIgnoresAFailure)
{
    // The logout will throw after signing out, to check that the failure reaches neither a toast
    // nor the router.
    services.authService->logoutFails = true;
    make(true);
    appear();
    ASSERT_EQ(usage(state()), u"1h 0m"_s);
    std::optional<ProfileState> atLogout;
    // Snapshots the state at the moment the service is asked to log out, proving the screen was
    // cleared before the call.
    services.authService->onCall = [&](const QString &call) {
        if (call == u"logout"_s)
            atLogout = state();
    };
    viewModel->dispatchAction(ProfileViewModel::Action::TapLogout);
    EXPECT_TRUE(state().isLoggedIn);  // both steps run on later turns
    pumpEvents();

    ASSERT_TRUE(atLogout);
    EXPECT_FALSE(atLogout->isLoggedIn);
    EXPECT_EQ(atLogout->selectedTab, ProfileViewTab::signInPrompt);
    EXPECT_EQ(usage(*atLogout), u"—"_s);
    EXPECT_EQ(state(), *atLogout);  // the service's own sign-out leaves the same state
    EXPECT_TRUE(services.toasts.alerts().isEmpty());
    EXPECT_TRUE(services.record.alerts.isEmpty());
}

TEST_F(ProfileViewModelTest, LogoutGoesOnWhenTheScreenIsGone)
{
    make(true);
    viewModel->dispatchAction(ProfileViewModel::Action::TapLogout);
    // Destroying the view model before the queued logout runs must not cancel the call.
    viewModel.reset();
    pumpEvents();
    EXPECT_EQ(services.authService->calls, QStringList{u"logout"_s});
}

struct WalkCase
{
    const char *name;
    std::optional<QList<StateMember>> members;  // none: the real service's
    bool flag;
    std::optional<QString> link;
    QStringList lines;  // among the console lines, in order
};

class ProfilePropertyWalk : public ProfileViewModelTest, public testing::WithParamInterface<WalkCase>
{};

TEST_P(ProfilePropertyWalk, FindsTheSubjectsByNameAndType)
{
    // The flag is set true before construction, yet two cases expect false, so the result comes
    // from the members walked rather than from twoFactorEnabled.
    services.stateService->setTwoFactor(true);
    make(false);
    // Set after construction, so only the refresh reads these members.
    services.stateService->members = GetParam().members;
    LogCapture log("varnhold.profile");
    viewModel->dispatchAction(ProfileViewModel::Action::RefreshData);
    services.settleRefresh();
    EXPECT_EQ(state().isMultifactorEnabled, GetParam().flag);
    EXPECT_EQ(state().referalLink, GetParam().link);
    // Each expected line must follow the previous match; other lines may come between them.
    qsizetype from = 0;
    for (const QString &line : GetParam().lines) {
        const qsizetype at = log.lines().indexOf(line, from);
        EXPECT_GE(at, 0) << line.toStdString() << "\nin: " << log.lines().join(u'\n').toStdString();
        from = qMax(from, at + 1);
    }
}

// In nameWithoutTheType a matching name is not enough: referralCount holds an int and
// hasTwoFactorBackup a string, so the string under myReferral and the bool under twoFactorOn are
// taken, and the unnamed bool is passed over; notFound leaves the flag false and no link.
INSTANTIATE_TEST_SUITE_P(Profile, ProfilePropertyWalk, testing::Values(
    WalkCase{"realService", std::nullopt, true, u"https://varnhold.example/r/friend-42"_s,
             {u"🔵 ProfileViewModel: Found property: isRefreshing"_s,
              u"🔵 ProfileViewModel: Found property: twoFactorEnabledSubject"_s,
              u"🔵 ProfileViewModel: Found 2FA subject with value: true"_s,
              u"🔵 ProfileViewModel: Found property: referralLinkSubject"_s,
              u"🔵 ProfileViewModel: Found referral subject with value: https://varnhold.example/r/friend-42"_s}},
    WalkCase{"nameWithoutTheType",
             QList<StateMember>{{u""_s, true},
                                {u"referralCount"_s, 3},
                                {u"hasTwoFactorBackup"_s, u"yes"_s},
                                {u"myReferral"_s, u"https://varnhold.example/r/first"_s},
                                {u"twoFactorOn"_s, false}},
             false, u"https://varnhold.example/r/first"_s,
             {u"🔵 ProfileViewModel: Found property: hasTwoFactorBackup"_s,
              u"🔵 ProfileViewModel: Found 2FA subject with value: false"_s,
              u"🔵 ProfileViewModel: Found referral subject with value: https://varnhold.example/r/first"_s}},
    WalkCase{"notFound", QList<StateMember>{{u"currentIPSubject"_s, u"203.0.113.7"_s}}, false, std::nullopt,
             {u"🔵 ProfileViewModel: Found property: currentIPSubject"_s}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ProfileViewModelTest, SignedOutTheControlPanelHasNoTwoFactorRow)
{
    make(false);
    // Signed out, the multifactor button is left out of the displayed list.
    EXPECT_EQ(state().displayedControlButtons(),
              (QList<ControlPanelBtns>{ControlPanelBtns::helpCenter, ControlPanelBtns::contuctus}));
    make(true);
    EXPECT_EQ(state().displayedControlButtons(), state().controlButtons);
    EXPECT_EQ(state().controlButtons.size(), 3);
}

TEST(ProfileState, PicksTheFirstCardOfEachKind)
{
    ProfileState state;
    state.userInfoCard = AccountInfoCardData::emailCard(QString());
    state.statisticInfoCard = AccountInfoCardData::emailCard(u"later@example.org"_s);
    EXPECT_EQ(state.pickedEmailCard(), state.userInfoCard);  // the empty one counts: no copy chip
    // A card built as an email card is not a usage card, even in the statistics slot.
    EXPECT_FALSE(state.pickedUsageCard());

    state.userInfoCard.reset();
    // A card with another icon and a text subtitle is taken as the usage card.
    state.statisticInfoCard = {u"chart.bar.xaxis.ascending"_s, u"Usage"_s, {u"4m 0s"_s}};
    EXPECT_FALSE(state.pickedEmailCard());
    EXPECT_EQ(state.pickedUsageCard(), state.statisticInfoCard);
}

} // namespace
