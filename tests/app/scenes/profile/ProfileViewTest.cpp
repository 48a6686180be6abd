/*
 * Drives the profile tab as ProfileBuilder builds it, shown in a ViewFixture window over service
 * doubles, and checks what appears, where clicks go and how the layout sizes itself. Clicks can
 * end up as router links, auth calls or changes to the navigation stack. ProfileScreen wraps the
 * build: it signs the doubles in or out, registers them in an AppContext, and shows the built
 * screen. It then reads the navigation controller, router and view model back from the screen's
 * properties and settles the first refresh and layout. Tests either dispatch view-model actions
 * directly or click and hover named items, drawing first so the pointer hits items where they are
 * shown. Parameterised suites cover window widths, referral links, page arrangements at the 800
 * boundary, and screenshots for each language and theme pair.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QWindow>

#include "app/controls/CopyFeedback.h"
#include "app/scenes/profile/ProfileBuilder.h"
#include "app/scenes/profile/ProfileRouter.h"
#include "app/screen/ScreenWindow.h"
#include "router/navigation/IOSNavigationController.h"
#include "tests/app/scenes/profile/ProfileFixture.h"
#include "tests/support/view/HairlineCheck.h"
#include "tests/support/view/PictureCheck.h"
#include "tests/support/view/ViewFixture.h"

using namespace Qt::StringLiterals;
using namespace ProfileEntity;

namespace {

// Stand-ins for the contact-us hubs the profile pushes, named by their count.
class StandInHubs final : public ScreenBuilderProtocol<>
{
public:
    // Every build returns a new item named from the running count, so the first hub pushed is
    // found as hubStandIn-1 and the second as hubStandIn-2.
    QQuickItem *build() override
    {
        auto *hub = new QQuickItem;
        hub->setObjectName(u"hubStandIn-%1"_s.arg(++built));
        return hub;
    }

    // Incremented before naming, so it always equals the number in the name of the last hub built.
    int built = 0;
};

// The profile tab as the builder makes it, over doubles of its services; the contact-us hubs it
// pushes are stand-in items.
class ProfileScreen
{
public:
    // The order is required. The doubles are signed in and registered in the context before the
    // builder reads them. The router record is made from the router's events before the first
    // refresh is settled, so it sees everything the view model sends from then on. If show returns
    // null, navigation and record stay empty, and the tests assert that screen is set before using
    // them.
    explicit ProfileScreen(bool signedIn, ViewOptions options = {})
        : fixture(options)
    {
        services.signIn(signedIn);
        services.registerIn(context);
        // The builder gets hubs as the builder of the contact-us screen, so every hub the profile
        // pushes is a StandInHubs item and can be found by name.
        screen = fixture.show(ProfileBuilder(context, fixture.loader(), services.clock, hubs).build());
        if (screen) {
            // Both navigation and router are read back as QObject properties of the shown screen;
            // the dynamic_cast expects the router property to hold a ProfileRouter.
            navigation = screen->property("navigation").value<IOSNavigationController *>();
            const auto *router = dynamic_cast<ProfileRouter *>(screen->property("router").value<QObject *>());
            record = std::make_unique<ProfileRouterRecord>(router->routerEvents());
        }
        // The first refresh completes only after the record exists; queued events then run and a
        // frame is drawn, so items have their final geometry before any test clicks.
        services.settleRefresh();
        pumpEvents();
        settle();
    }

    // Lays out and draws what changed, so the pointer finds items where they show.
    void settle() { ScreenWindow::grab(fixture.window()); }
    // Draws a frame first so layout changes since the last action are applied before the fixture
    // aims the pointer; returns the fixture's result, which the tests assert on.
    bool click(const QString &name)
    {
        settle();
        return fixture.click(name);
    }
    bool hover(const QString &name)
    {
        settle();
        return fixture.hover(name);
    }

    // Reads the view model from the screen's property on every call and dereferences it, so it
    // requires screen to be set and the property to hold a view model.
    ProfileViewModel &viewModel() const { return *screen->property("viewModel").value<ProfileViewModel *>(); }
    // Returns null both when no item has the name and when the item exists but is hidden, so
    // EXPECT_FALSE on it does not tell those apart; the tests use fixture.item where absence
    // matters.
    QQuickItem *visibleItem(const QString &name) const
    {
        QQuickItem *found = fixture.item(name);
        return found && found->isVisible() ? found : nullptr;
    }

    ProfileServices services;  // outlives the screen, which holds the view model
    AppContext context;
    StandInHubs hubs;
    // Declared after services, context and hubs, so it is destroyed before them and the shown
    // screen goes while the services and hubs it uses still exist.
    ViewFixture fixture;
    // Stays null when show returns nothing.
    QQuickItem *screen = nullptr;
    IOSNavigationController *navigation = nullptr;
    // what the view model sent to the screen's router
    std::unique_ptr<ProfileRouterRecord> record;
};

// Signed out, both tabs must look the same. The loop selects each tab through the view model and
// checks for the sign-in card, exactly two control rows and the signed-out sidebar.
TEST(ProfileView, SignedOutShowsTheOverviewWithTwoControlRowsOnWhicheverPage)
{
    ProfileScreen profile(false);
    ASSERT_NE(profile.screen, nullptr);
    for (const ProfileViewTab tab : {ProfileViewTab::signInPrompt, ProfileViewTab::overview}) {
        profile.viewModel().dispatchAction(ProfileViewModel::Action::SelectTab, int(tab));
        pumpEvents();
        EXPECT_TRUE(profile.visibleItem(u"accountNotLoggedInCard"_s));
        EXPECT_FALSE(profile.visibleItem(u"accountInfoSection"_s));
        EXPECT_TRUE(profile.visibleItem(u"controlRow-0"_s));
        EXPECT_TRUE(profile.visibleItem(u"controlRow-1"_s));
        // fixture.item rather than visibleItem: a third row must not exist at all, not merely be
        // hidden.
        EXPECT_FALSE(profile.fixture.item(u"controlRow-2"_s));
        EXPECT_TRUE(profile.visibleItem(u"profileSignedOutSidebar"_s));
        EXPECT_FALSE(profile.visibleItem(u"profileSignedInSidebar"_s));
    }
    // the help centre row opens its page through the router; the sidebar offers the web sign-in
    ASSERT_TRUE(profile.click(u"controlRow-0"_s));
    // Only the help centre row was clicked, so the record holds exactly that one link.
    EXPECT_EQ(profile.record->links, QList<ProfileRouterLinkType>{ProfileRouterLinkType::helpCenter});
    ASSERT_TRUE(profile.click(u"logInButton"_s));
    ASSERT_TRUE(profile.click(u"createAccountButton"_s));
    // Both sidebar buttons reach the auth double, and the list keeps their click order.
    EXPECT_EQ(profile.services.authService->calls, (QStringList{u"authorize"_s, u"register"_s}));
}

// Signed in, the screen opens on the overview. It shows the account section, the email chip, a
// third control row and the signed-in sidebar, and the usage card is formatted from the statistics
// double as 1h 0m.
TEST(ProfileView, SignedInShowsTheAccountCardAndThePageOfTheSelectedTab)
{
    ProfileScreen profile(true);
    EXPECT_EQ(profile.viewModel().state().selectedTab, ProfileViewTab::overview);  // it appeared
    EXPECT_TRUE(profile.visibleItem(u"accountInfoSection"_s));
    EXPECT_TRUE(profile.visibleItem(u"emailCopyChip"_s));
    EXPECT_TRUE(profile.visibleItem(u"controlRow-2"_s));
    EXPECT_TRUE(profile.visibleItem(u"profileSignedInSidebar"_s));
    EXPECT_EQ(profile.fixture.item(u"usageValue"_s)->property("text").toString(), u"1h 0m"_s);

    ASSERT_TRUE(profile.click(u"profileTab-1"_s));
    EXPECT_TRUE(profile.visibleItem(u"referFriendView"_s));
    // Selecting the referrals tab removes the overview item from the tree rather than hiding it.
    EXPECT_FALSE(profile.fixture.item(u"overViewView"_s));

    ASSERT_TRUE(profile.click(u"privacyPolicyLink"_s));
    ASSERT_TRUE(profile.click(u"termsOfServiceLink"_s));
    // Policy and terms links go through the router in click order.
    EXPECT_EQ(profile.record->links, (QList<ProfileRouterLinkType>{ProfileRouterLinkType::privacyPolicy,
                                                                          ProfileRouterLinkType::termsOfService}));
}

// Clicking the contact-us row pushes a hub onto the navigation stack from the view, not through
// the router. The record's screen list therefore stays empty, while the stack holds one item that
// hides the profile page but not the sidebar.
TEST(ProfileView, TheContactUsRowPushesTheHubAndAPageChangeOrLogoutPopsIt)
{
    ProfileScreen profile(true);
    ASSERT_TRUE(profile.click(u"controlRow-2"_s));
    ASSERT_EQ(profile.navigation->stack().size(), 1);
    EXPECT_TRUE(profile.visibleItem(u"hubStandIn-1"_s));
    EXPECT_FALSE(profile.visibleItem(u"profilePage"_s));
    EXPECT_TRUE(profile.record->screens.isEmpty());  // past the view model
    EXPECT_TRUE(profile.visibleItem(u"profileSignedInSidebar"_s));

    // the selected row again keeps the hub; the other page empties the stack
    ASSERT_TRUE(profile.click(u"profileTab-0"_s));
    EXPECT_EQ(profile.navigation->stack().size(), 1);
    ASSERT_TRUE(profile.click(u"profileTab-1"_s));
    EXPECT_TRUE(profile.navigation->stack().isEmpty());
    EXPECT_TRUE(profile.visibleItem(u"referFriendView"_s));

    ASSERT_TRUE(profile.click(u"profileTab-0"_s));
    ASSERT_TRUE(profile.click(u"controlRow-2"_s));
    ASSERT_EQ(profile.navigation->stack().size(), 1);
    // Holds the stack size at the moment the auth double sees the logout call. If logout never
    // happens it stays nullopt, and the comparison with 0 fails. A value of 0 shows the hub was
    // popped before logout was called.
    std::optional<qsizetype> stackAtLogout;
    profile.services.authService->onCall = [&](const QString &call) {
        if (call == u"logout"_s)
            stackAtLogout = profile.navigation->stack().size();
    };
    ASSERT_TRUE(profile.click(u"logoutButton"_s));
    pumpEvents();
    EXPECT_EQ(stackAtLogout, 0);
    EXPECT_FALSE(profile.viewModel().state().isLoggedIn);
    EXPECT_TRUE(profile.visibleItem(u"accountNotLoggedInCard"_s));
}

// Three items pushed by hand leave only the two newest visible, the newest above the one below it
// by z. Pushed items are parented under profilePushedViews.
TEST(ProfileView, PushedViewsShowTheNewestTwoLayered)
{
    ProfileScreen profile(true);
    for (int i = 0; i < 3; ++i)
        profile.navigation->push(new QQuickItem);
    pumpEvents();
    const QList<QQuickItem *> stack = profile.navigation->stack();
    EXPECT_FALSE(stack.at(0)->isVisible());
    EXPECT_TRUE(stack.at(1)->isVisible());
    EXPECT_TRUE(stack.at(2)->isVisible());
    EXPECT_LT(stack.at(1)->z(), stack.at(2)->z());
    EXPECT_EQ(stack.at(2)->parentItem(), profile.fixture.item(u"profilePushedViews"_s));
}

// The overview goes while the pointer rests on one of its rows: by a page change, and with the
// whole screen; neither leaves a script error behind, in this view or in the next one shown.
TEST(ProfileView, APageThatGoesUnderAHoveredRowGoesQuietly)
{
    {
        ProfileScreen profile(true);
        // Leaves the pointer resting on a row of the overview when the page is replaced below it.
        ASSERT_TRUE(profile.hover(u"controlRow-1"_s));
        profile.viewModel().dispatchAction(ProfileViewModel::Action::SelectTab, int(ProfileViewTab::referrals));
        pumpEvents();
        profile.settle();
        EXPECT_TRUE(profile.visibleItem(u"referFriendView"_s));
        // Any QML warning raised by the overview going while hovered would be collected here.
        EXPECT_EQ(profile.fixture.takeWarnings(), QStringList());

        profile.viewModel().dispatchAction(ProfileViewModel::Action::SelectTab, int(ProfileViewTab::overview));
        pumpEvents();
        ASSERT_TRUE(profile.hover(u"controlRow-0"_s));
    }
    // The profile screen has been destroyed with the pointer over row 0; a new fixture shows
    // whether a warning from that teardown reaches the next view.
    ViewFixture next;
    pumpEvents();
    EXPECT_EQ(next.takeWarnings(), QStringList());
}

struct WidthCase
{
    int windowWidth;
    double contentMinimum;
};

class ProfileContentWidth : public testing::TestWithParam<WidthCase>
{};

// Each case expects the content width in [minimum, minimum + 1) beside a fixed 246-wide sidebar.
// At 1000 this is 1000 − 246 − 1 = 753, and at 768 it is 521. At 500 the same sum gives 253, below
// the floor, so the expected 300 means the content keeps its minimum even beyond the window.
TEST_P(ProfileContentWidth, KeepsTheContentAtLeastItsMinimumBesideTheSidebar)
{
    ProfileScreen profile(true, {.size = {GetParam().windowWidth, 640}});
    QQuickItem *content = profile.fixture.item(u"profileContent"_s);
    QQuickItem *sidebar = profile.fixture.item(u"profileSidebar"_s);
    ASSERT_TRUE(content && sidebar);
    EXPECT_GE(content->width(), GetParam().contentMinimum);
    EXPECT_LT(content->width(), GetParam().contentMinimum + 1);
    EXPECT_EQ(sidebar->width(), 246);
}

INSTANTIATE_TEST_SUITE_P(Profile, ProfileContentWidth,
                         testing::Values(WidthCase{500, 300}, WidthCase{1000, 753}, WidthCase{768, 521}),
                         [](const auto &info) { return "windowWidth" + std::to_string(info.param.windowWidth); });

// While the screen is shown, activating another window and then the profile's window adds exactly
// two refreshes. Once the screen is hidden, the same two activations add none.
TEST(ProfileView, RefreshesOncePerWindowBecomingKeyWhileShown)
{
    ProfileScreen profile(true);
    QWindow other;
    other.resize(100, 100);
    other.show();
    const auto activate = [](QWindow &window) {
        window.requestActivate();
        // Succeeds only once the application's focus window is the one requested, which the
        // ASSERTs below require before counting.
        return waitUntil([&] { return QGuiApplication::focusWindow() == &window; });
    };
    const int before = profile.services.stateService->refreshes;
    ASSERT_TRUE(activate(other));
    ASSERT_TRUE(activate(profile.fixture.window()));
    pumpEvents();
    EXPECT_EQ(profile.services.stateService->refreshes, before + 2);

    profile.screen->setVisible(false);  // another tab shows
    ASSERT_TRUE(activate(other));
    ASSERT_TRUE(activate(profile.fixture.window()));
    pumpEvents();
    EXPECT_EQ(profile.services.stateService->refreshes, before + 2);
}

// The first show fetches statistics once. Hiding and showing again fetches once more, and the
// screen comes back on the overview even though referrals was selected before it was hidden.
TEST(ProfileView, EveryShowingSendsOneAppearance)
{
    ProfileScreen profile(true);
    const int fetches = profile.services.statistics->fetches;
    EXPECT_EQ(fetches, 1);
    profile.viewModel().dispatchAction(ProfileViewModel::Action::SelectTab, int(ProfileViewTab::referrals));
    profile.screen->setVisible(false);
    pumpEvents();
    profile.screen->setVisible(true);
    profile.services.settleRefresh();
    EXPECT_EQ(profile.services.statistics->fetches, fetches + 1);
    EXPECT_TRUE(profile.visibleItem(u"overViewView"_s));
}

TEST(ProfileView, TheEmailChipCopiesAndShowsTheHandWhileHovered)
{
    ProfileScreen profile(true);
    QGuiApplication::clipboard()->setText(u"before"_s);
    ASSERT_TRUE(profile.hover(u"emailCopyChip"_s));
    // Hovering the chip switches the window cursor to the pointing hand; hovering the sidebar
    // afterwards restores the arrow.
    EXPECT_EQ(profile.fixture.window().cursor().shape(), Qt::PointingHandCursor);
    ASSERT_TRUE(profile.click(u"emailCopyChip"_s));
    // The clipboard is preset to "before" so a successful copy is seen as a change.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"ada@example.org"_s);
    auto *copy = profile.fixture.item(u"emailCopyChip"_s)->findChild<CopyFeedback *>();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isCopied());
    ASSERT_TRUE(profile.hover(u"profileSidebar"_s));
    EXPECT_EQ(profile.fixture.window().cursor().shape(), Qt::ArrowCursor);
}

struct LinkCase
{
    const char *name;
    QString link;
    bool copies;
    qreal lineWidth;
};

class ProfileReferralField : public testing::TestWithParam<LinkCase>
{};

// A usable link is copied by a click anywhere on the field, and its outline is 2 wide. An empty
// link leaves the clipboard at "before", reports not copied, and draws a 1-wide outline.
TEST_P(ProfileReferralField, CopiesAUsableLinkFromAnywhereOnTheField)
{
    const LinkCase &c = GetParam();
    ProfileScreen profile(true);
    profile.services.stateService->setLink(c.link);
    ASSERT_TRUE(profile.click(u"profileTab-1"_s));
    QGuiApplication::clipboard()->setText(u"before"_s);
    QQuickItem *outline = profile.fixture.item(u"referralLinkOutline"_s);
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->property("lineWidth").toReal(), c.lineWidth);

    ASSERT_TRUE(profile.click(u"referralLinkField"_s));
    // The CopyFeedback is found among the children of the field's parent, not the field's own.
    auto *copy = profile.fixture.item(u"referralLinkField"_s)->parent()->findChild<CopyFeedback *>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->isCopied(), c.copies);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), c.copies ? c.link : u"before"_s);
}

// The dashes along the outline's top edge, as drawn offscreen: their lengths in pixels.
QList<int> dashesAlongTheTop(QQuickWindow &window, QQuickItem *outline)
{
    // Grabs a new frame so the scan sees what is drawn now, not an earlier frame.
    const QImage image = ScreenWindow::grab(window);
    // The outline's box in scene coordinates, which match the grabbed image's pixels.
    const QRect box = outline->mapRectToScene(QRectF(0, 0, outline->width(), outline->height())).toRect();
    const int y = box.top();
    QList<int> dashes;
    int run = 0;
    // Scans the top row, skipping 12 pixels at each end so the rounded corners are not read as
    // dashes.
    for (int x = box.left() + 12; x < box.right() - 12; ++x) {
        // the field's own colour a few pixels further in is the gap's
        const bool drawn = image.pixelColor(x, y) != image.pixelColor(x, y + 6);
        // A run is appended only when a gap follows it, so drawn, drawn, drawn, drawn, drawn,
        // drawn, gap appends 6; a run still open at the right end is never appended.
        if (drawn) {
            ++run;
        } else if (run > 0) {
            dashes.append(run);
            run = 0;
        }
    }
    return dashes;
}

// Checked for a usable link and for an empty one, whose outlines differ in width. At least 20
// dashes must be found, and every dash except the first and last must be 6 ± 1 pixels.
TEST(ProfileView, TheLinkOutlineIsDashedSixOnFourOffAtEitherWidth)
{
    for (const QString &link : {u"https://varnhold.example/r/ada"_s, QString()}) {
        ProfileScreen profile(true);
        profile.services.stateService->setLink(link);
        ASSERT_TRUE(profile.click(u"profileTab-1"_s));
        const QList<int> dashes = dashesAlongTheTop(profile.fixture.window(), profile.fixture.item(u"referralLinkOutline"_s));
        ASSERT_GE(dashes.size(), 20) << link.toStdString();
        for (qsizetype i = 1; i + 1 < dashes.size(); ++i)  // the ends may be cut
            EXPECT_NEAR(dashes.at(i), 6, 1) << link.toStdString();
    }
}

// The usable case's link is long enough to overflow the field, so copying must take the whole link
// and not only the part shown.
INSTANTIATE_TEST_SUITE_P(Profile, ProfileReferralField, testing::Values(
    LinkCase{"usable", u"https://varnhold.example/r/a-rather-long-referral-code-that-will-not-fit-the-field-0123456789"_s,
             true, 2},
    LinkCase{"empty", u""_s, false, 1}),
    [](const auto &info) { return std::string(info.param.name); });

// Clicking learn more on the referrals page makes exactly one call on the auth double,
// presentReferralProgram.
TEST(ProfileView, LearnMoreOpensTheProgrammePage)
{
    ProfileScreen profile(true, {.size = {900, 1100}});
    ASSERT_TRUE(profile.click(u"profileTab-1"_s));
    ASSERT_TRUE(profile.click(u"learnMoreButton"_s));
    EXPECT_EQ(profile.services.authService->calls, QStringList{u"presentReferralProgram"_s});
}

struct PageWidthCase
{
    const char *name;
    const char *view;
    int width;
    const char *arrangement;
};

class ProfilePageArrangement : public testing::TestWithParam<PageWidthCase>
{};

// Loads each page's QML file alone, with hand-made properties instead of the builder, and checks
// which arrangement item exists. At 800 the compact item is found and at 801 the wide one, so the
// wide arrangement needs a width strictly above 800.
TEST_P(ProfilePageArrangement, IsWideOnlyAbove800)
{
    const PageWidthCase &c = GetParam();
    ViewFixture fixture({.size = {c.width, 640}});
    // Used only for its derived control rows and referral steps, which the pages receive as
    // properties.
    ProfileState state;
    state.isLoggedIn = true;
    state.selectedTab = ProfileViewTab::overview;
    const ViewProperties overview = ViewProperties()
                                        .with(u"isLoggedIn"_s, true)
                                        .with(u"isMultifactorEnabled"_s, false)
                                        .with(u"hasEmailCard"_s, true)
                                        .with(u"emailCard"_s, QVariant::fromValue(AccountInfoCardData::emailCard(u"a@b.c"_s)))
                                        .with(u"hasUsageCard"_s, true)
                                        .with(u"usageCard"_s, QVariant::fromValue(AccountInfoCardData::initialStatisticsCard()))
                                        .with(u"controlRows"_s, state.controlRows());
    const ViewProperties referrals = ViewProperties()
                                         .with(u"instructionSteps"_s, state.referralSteps())
                                         .with(u"linkForShared"_s, u"https://varnhold.example/r/x"_s);
    // The view string decides both the QML file and which property set it is given.
    const bool isOverview = QLatin1String(c.view) == QLatin1String("overview");
    ASSERT_NE(fixture.load(isOverview ? u"scenes/profile/OverViewView.qml"_s : u"scenes/profile/ProfileReferFriendView.qml"_s,
                           nullptr, nullptr, isOverview ? overview : referrals),
              nullptr);
    EXPECT_TRUE(fixture.item(QLatin1String(c.arrangement))) << c.arrangement;
}

INSTANTIATE_TEST_SUITE_P(Profile, ProfilePageArrangement, testing::Values(
    PageWidthCase{"overview800", "overview", 800, "accountInfoCompactRows"},
    PageWidthCase{"overview801", "overview", 801, "accountInfoWideRows"},
    PageWidthCase{"referrals800", "referrals", 800, "referralStepsCompact"},
    PageWidthCase{"referrals801", "referrals", 801, "referralStepsWide"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

namespace {

// The first tuple element selects Arabic and the second the dark theme.
class ProfileScreenshots : public testing::TestWithParam<std::tuple<bool, bool>>
{
protected:
    ViewOptions options(QSize size) const
    {
        return {.size = size, .arabic = std::get<0>(GetParam()), .dark = std::get<1>(GetParam())};
    }
};

// Saves five screenshots for each language and theme pair and checks each for missing hairlines;
// the referrals page with a link is also checked for oversized pictures. Each screen is a separate
// scope, so only one window exists at a time.
TEST_P(ProfileScreenshots, OverviewReferralsAndSignedOut)
{
    {
        ProfileScreen wide(true, options({1100, 700}));
        // Two-factor is switched on after the build; the pumped events let the page show it before
        // the save.
        wide.services.stateService->setTwoFactor(true);
        pumpEvents();
        EXPECT_TRUE(wide.fixture.item(u"accountInfoWideRows"_s));
        EXPECT_TRUE(wide.fixture.save(u"profile-overview-wide"_s));
        EXPECT_EQ(missingHairlines(wide.fixture.window()), QStringList()) << "profile-overview-wide";
    }
    {
        ProfileScreen compact(true, options({768, 689}));
        EXPECT_TRUE(compact.fixture.item(u"accountInfoCompactRows"_s));
        EXPECT_TRUE(compact.fixture.save(u"profile-overview-compact"_s));
        EXPECT_EQ(missingHairlines(compact.fixture.window()), QStringList()) << "profile-overview-compact";
        ASSERT_TRUE(compact.click(u"profileTab-1"_s));
        EXPECT_TRUE(compact.fixture.save(u"profile-referrals-link"_s));
        EXPECT_EQ(missingHairlines(compact.fixture.window()), QStringList()) << "profile-referrals-link";
        EXPECT_EQ(oversizedPictures(compact.fixture.window()), QStringList()) << "profile-referrals-link";
        // Clearing the link shows only after a RefreshData dispatch and a settled refresh; the
        // screenshot after them has no link.
        compact.services.stateService->setLink(QString());
        compact.viewModel().dispatchAction(ProfileViewModel::Action::RefreshData);
        compact.services.settleRefresh();
        EXPECT_TRUE(compact.fixture.save(u"profile-referrals-nolink"_s));
        EXPECT_EQ(missingHairlines(compact.fixture.window()), QStringList()) << "profile-referrals-nolink";
    }
    {
        ProfileScreen wideReferrals(true, options({1100, 700}));
        ASSERT_TRUE(wideReferrals.click(u"profileTab-1"_s));
        EXPECT_TRUE(wideReferrals.fixture.item(u"referralStepsWide"_s));
        EXPECT_TRUE(wideReferrals.fixture.save(u"profile-referrals-wide"_s));
        EXPECT_EQ(missingHairlines(wideReferrals.fixture.window()), QStringList()) << "profile-referrals-wide";
    }
    {
        ProfileScreen signedOut(false, options({768, 689}));
        EXPECT_TRUE(signedOut.fixture.save(u"profile-signed-out"_s));
        EXPECT_EQ(missingHairlines(signedOut.fixture.window()), QStringList()) << "profile-signed-out";
    }
}

INSTANTIATE_TEST_SUITE_P(Profile, ProfileScreenshots, testing::Combine(testing::Bool(), testing::Bool()),
                         [](const auto &info) {
                             // Gives names such as arabicDark or englishLight.
                             return std::string(std::get<0>(info.param) ? "arabic" : "english") +
                                    (std::get<1>(info.param) ? "Dark" : "Light");
                         });

} // namespace
