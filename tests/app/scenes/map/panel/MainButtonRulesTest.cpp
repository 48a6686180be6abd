/*
 * Tests the pure rules behind the map panel's main button and the server list.
 * MainButtonRules::buttonState turns one set of MainButtonInputs into a ConnectionButtonState. The
 * action, summary and fill style are derived from that state alone, while the ring and the
 * connection controls also read the raw inputs. Input sets are built by in() and then adjusted by
 * with(), so each table row can flip a flag inline. Further tests cover the button titles, the
 * shortened names for the Emirates, a list row's background, status mark and flag ring from its
 * flags, grouping servers by country, and the server list's section texts.
 */
#include <gtest/gtest.h>

#include "app/scenes/map/list/CountryGrouping.h"
#include "app/scenes/map/list/ServerListSections.h"
#include "app/scenes/map/list/ServerRowLook.h"
#include "app/scenes/map/panel/MainButtonRules.h"
#include "text/TextCatalog.h"
#include "tests/app/scenes/map/MapScene.h"

namespace {
using Case = ConnectionButtonState::Case;
using Action = MainButtonRules::Action;
using Summary = MainButtonRules::Summary;

// a and b are two distinct places. The table uses a as the connected place and b as the selected
// or target place.
const ServerObjectPtr a = MapScene::location(QStringLiteral("Amsterdam"), QStringLiteral("Netherlands"),
                                             QStringLiteral("A1"), QStringLiteral("NLD"));
const ServerObjectPtr b = MapScene::location(QStringLiteral("Brussels"), QStringLiteral("Belgium"),
                                             QStringLiteral("B1"), QStringLiteral("BEL"));
// A's city code on another object: the same place
const ServerObjectPtr aTwin = MapScene::location(QStringLiteral("Amsterdam"), QStringLiteral("Netherlands"),
                                                 QStringLiteral("A1"), QStringLiteral("NLD"));

// One row of the parameterised table: the inputs, followed by every output expected from them.
struct ButtonCase
{
    const char *name;
    MainButtonInputs inputs;
    Case state;
    ServerObjectPtr location;
    Action action;
    Summary summary;
    // The value expected from ringState, which reads both the inputs and the derived state.
    BorderAnimationState::Value ring;
    bool controls;  // status dot and pause control
};

// Sets only the sign-in flag, the VPN state and the two servers. Every other field, such as
// isConnected, isSwitching or isPaused, keeps MainButtonInputs' default unless a case changes it
// through with().
MainButtonInputs in(VPNConnectionState vpn, ServerObjectPtr selected = {}, ServerObjectPtr connected = {})
{
    MainButtonInputs inputs;
    inputs.isLoggedIn = true;
    inputs.currentVPNState = std::move(vpn);
    inputs.selectedServer = std::move(selected);
    inputs.connectedServer = std::move(connected);
    return inputs;
}
// Takes the inputs by value and returns the edited copy, so a table row can change flags in a
// lambda without naming a variable.
template <typename Edit>
MainButtonInputs with(MainButtonInputs inputs, Edit edit)
{
    edit(inputs);
    return inputs;
}

class PanelButtonState : public testing::TestWithParam<ButtonCase> {};
} // namespace

// Every later expectation is computed from the state that buttonState returns, so a wrong state
// also shows up as a wrong action, summary, ring and controls.
TEST_P(PanelButtonState, DerivesStateActionSummaryRingAndControls)
{
    const ButtonCase &c = GetParam();
    const ConnectionButtonState state = MainButtonRules::buttonState(c.inputs);
    EXPECT_EQ(state.kind(), c.state);
    EXPECT_EQ(state.location(), c.location);
    EXPECT_EQ(MainButtonRules::action(state), c.action);
    EXPECT_EQ(MainButtonRules::summary(state), c.summary);
    EXPECT_EQ(MainButtonRules::ringState(c.inputs, state), c.ring);
    EXPECT_EQ(MainButtonRules::showsConnectionControls(c.inputs, state), c.controls);
    // Only login and smartConnect are filled. The table holds no column for this, so it is derived
    // from the expected state.
    EXPECT_EQ(MainButtonRules::isFilledStyle(state), c.state == Case::login || c.state == Case::smartConnect);
}

// The state's kind follows the VPN state, while the ring follows the flags. For example,
// connectedPausedFlag (connected(a) plus isPaused) stays Case::connected with a Paused ring and
// the disconnect action, but paused (VPN state paused(a)) becomes Case::paused with a Normal ring
// and the resume action. Signing out beats a live connection. An isSwitching flag without a
// switching VPN state gives connecting, not switching. noInternet with a connected server shows
// connected but offers no controls.
INSTANTIATE_TEST_SUITE_P(
    PanelButton, PanelButtonState,
    testing::Values(
        ButtonCase{"signedOutWhileConnected", with(in(VPNConnectionState::connected(a), {}, a), [](auto &i) { i.isLoggedIn = false; }),
                   Case::login, {}, Action::login, Summary::unprotected, BorderAnimationState::Normal, false},
        ButtonCase{"idle", in({}), Case::smartConnect, {}, Action::connect, Summary::unprotected, BorderAnimationState::Normal, false},
        ButtonCase{"connectingNothingKnown", with(in({}), [](auto &i) { i.isConnecting = true; }), Case::connecting, {},
                   Action::cancel, Summary::connecting, BorderAnimationState::Animating, false},
        ButtonCase{"switchingFlagWithSelection", with(in({}, b), [](auto &i) { i.isSwitching = true; }), Case::connecting, b,
                   Action::cancel, Summary::location, BorderAnimationState::Animating, false},
        ButtonCase{"connectingStateFallsBackToSelection", in(VPNConnectionState::connecting(), b), Case::connecting, b,
                   Action::cancel, Summary::location, BorderAnimationState::Animating, false},
        ButtonCase{"connectedOtherSelected", with(in(VPNConnectionState::connected(a), b, a), [](auto &i) { i.isConnected = true; }),
                   Case::connectedOtherSelected, b, Action::disconnect, Summary::location, BorderAnimationState::Normal, false},
        ButtonCase{"switchingToSelection",
                   with(in(VPNConnectionState::connected(a), b, a), [](auto &i) { i.isConnected = i.isSwitching = true; }),
                   Case::switching, b, Action::cancel, Summary::location, BorderAnimationState::Animating, false},
        ButtonCase{"selectionIsTheSamePlace", with(in(VPNConnectionState::connected(a), aTwin, a), [](auto &i) { i.isConnected = true; }),
                   Case::connected, a, Action::disconnect, Summary::location, BorderAnimationState::Selected, true},
        ButtonCase{"connectedPausedFlag",
                   with(in(VPNConnectionState::connected(a), {}, a), [](auto &i) { i.isConnected = i.isPaused = true; }),
                   Case::connected, a, Action::disconnect, Summary::location, BorderAnimationState::Paused, true},
        ButtonCase{"paused",
                   with(in(VPNConnectionState::paused(a, PauseMode::fiveMinutes), {}, a), [](auto &i) { i.isConnected = i.isPaused = true; }),
                   Case::paused, a, Action::resume, Summary::location, BorderAnimationState::Normal, true},
        ButtonCase{"switchingState", in(VPNConnectionState::switching(b), {}, a), Case::switching, b, Action::cancel,
                   Summary::location, BorderAnimationState::Animating, false},
        // no pause is offered while an attempt runs, even beside the place the panel shows connected
        ButtonCase{"switchingToThePlaceShownConnected",
                   with(in(VPNConnectionState::switching(b), {}, b), [](auto &i) { i.isConnected = true; }),
                   Case::switching, b, Action::cancel, Summary::location, BorderAnimationState::Animating, false},
        ButtonCase{"connectingToThePlaceShownConnected",
                   with(in(VPNConnectionState::connecting(a), {}, a), [](auto &i) { i.isConnected = true; }),
                   Case::connecting, a, Action::cancel, Summary::location, BorderAnimationState::Animating, false},
        ButtonCase{"switchFlagWhileConnectedToTheShownPlace",
                   with(in({}, a, a), [](auto &i) { i.isConnected = i.isSwitching = true; }),
                   Case::connecting, a, Action::cancel, Summary::location, BorderAnimationState::Animating, false},
        ButtonCase{"disconnectedButStillShownConnected", with(in({}, {}, a), [](auto &i) { i.isConnected = true; }),
                   Case::connected, a, Action::disconnect, Summary::location, BorderAnimationState::Selected, true},
        ButtonCase{"noInternetWithConnection", in(VPNConnectionState::noInternet(), {}, a), Case::connected, a,
                   Action::disconnect, Summary::location, BorderAnimationState::Selected, false},
        ButtonCase{"noInternetWithout", in(VPNConnectionState::noInternet()), Case::smartConnect, {}, Action::connect,
                   Summary::unprotected, BorderAnimationState::Normal, false}),
    [](const auto &info) { return std::string(info.param.name); });

// connectedOtherSelected shows the cancel text, even though the table above expects its action to
// be disconnect: the title comes from the case alone.
TEST(PanelButton, TitlesFollowTheStateNotItsLocation)
{
    const LocalizableTable texts = R::string().localizable();
    EXPECT_EQ(ConnectionButtonState::connectedOtherSelected(b).buttonText(), texts.cancel().text());
    EXPECT_EQ(ConnectionButtonState::connected(a).buttonText(), texts.disconnect().text());
    EXPECT_EQ(ConnectionButtonState::paused(a).buttonText(), texts.resume().text());
    EXPECT_EQ(ConnectionButtonState::smartConnect().buttonText(), texts.smart_connect().text());
}

// The codes ARE, AE and UAE shorten to UAE whatever the name, even an empty one. A name containing
// the full country name, here in lower case and with extra text, also shortens, even under the
// code XX.
TEST(PanelButton, TheEmiratesAreShortenedByCodeOrByTheirFullName)
{
    const struct
    {
        const char *code;
        const char *name;
        const char *title;
    } cases[] = {
        {"ARE", "Emirates", "UAE"},
        {"AE", "Anything", "UAE"},
        {"UAE", "", "UAE"},
        {"XX", "the united arab emirates (Dubai)", "UAE"},
        {"ae", "Arab Emirates", "Arab Emirates"},  // the code rule compares exactly
        {"NLD", "Netherlands", "Netherlands"},
    };
    // The code and name are streamed with each failure, so the failing row can be identified.
    for (const auto &c : cases)
        EXPECT_EQ(MainButtonRules::countryDisplayTitle(QString::fromLatin1(c.code), QString::fromLatin1(c.name)),
                  QString::fromLatin1(c.title))
            << c.code << " " << c.name;
}

// For the background, connecting beats selected, and selected beats connected or paused. The
// status mark instead shows the connected or paused dot over the selection ring. The flag ring
// leaves Normal only together with showLoadingIndicator: it is Animating when connecting and
// Selected when paused or connected.
TEST(ServerRowLook, TheBackgroundPutsTheSelectionBeforeTheStatusMarkDoes)
{
    using namespace ServerRowLook;
    using Ring = BorderAnimationState::Value;
    const struct
    {
        Flags flags;
        Background background;
        StatusMark mark;
        // Defaults to Normal, so only the rows with showLoadingIndicator need to spell out a ring.
        Ring ring = BorderAnimationState::Normal;
    } cases[] = {
        {{.isSelected = true, .isConnecting = true}, ConnectingBackground, SelectedRing},
        {{.isSelected = true, .isConnected = true}, SelectedBackground, ConnectedDot},
        {{.isSelected = true, .isPaused = true}, SelectedBackground, PausedDot},
        {{.isConnected = true, .isPaused = true}, PausedBackground, PausedDot},
        {{.isConnected = true}, ConnectedBackground, ConnectedDot},
        {{.isSelected = true}, SelectedBackground, SelectedRing},
        {{}, PlainBackground, NoMark},
        // no row of the application shows the spinner or the flag's ring
        {{.isConnecting = true}, ConnectingBackground, NoMark},
        {{.isConnecting = true, .showLoadingIndicator = true}, ConnectingBackground, SpinnerMark, BorderAnimationState::Animating},
        {{.isPaused = true, .showLoadingIndicator = true}, PausedBackground, PausedDot, BorderAnimationState::Selected},
        {{.isConnected = true, .showLoadingIndicator = true}, ConnectedBackground, ConnectedDot, BorderAnimationState::Selected},
        {{.isSelected = true, .showLoadingIndicator = true}, SelectedBackground, SelectedRing},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(background(c.flags), c.background);
        EXPECT_EQ(statusMark(c.flags), c.mark);
        EXPECT_EQ(flagRing(c.flags), c.ring);
    }
    // Unlike countryDisplayTitle, the list's name matches the name ignoring case ("uAe" counts),
    // yet the lower-case code "ae" on its own does not.
    EXPECT_EQ(countryDisplayNameInList(QStringLiteral("ARE"), QStringLiteral("Emirates")), QStringLiteral("United Arab Emirates"));
    EXPECT_EQ(countryDisplayNameInList(QStringLiteral("ae"), QStringLiteral("uAe")), QStringLiteral("United Arab Emirates"));
    EXPECT_EQ(countryDisplayNameInList(QStringLiteral("ae"), QStringLiteral("Arab Emirates")), QStringLiteral("Arab Emirates"));
}

// Groups keep the order in which their country code first appears (FRA before NOR), and each group
// takes the country name of its first server: France from Paris, not République from Lyon.
TEST(CountryGrouping, GroupsByCodeInFirstAppearanceNamedAfterTheFirstAndSortsCitiesCanonically)
{
    const auto at = [](const char *city, const char *country, const char *code, const char *countryCode) {
        return MapScene::location(QString::fromUtf8(city), QString::fromUtf8(country), QString::fromLatin1(code),
                                  QString::fromLatin1(countryCode));
    };
    const ServerObjectPtr paris = at("Paris", "France", "P1", "FRA");
    const ServerObjectPtr oslo = at("Oslo", "Norway", "O1", "NOR");
    const ServerObjectPtr lyon = at("Lyon", "République", "L1", "FRA");
    const ServerObjectPtr decomposed = at("E\u0301vian", "France", "E1", "FRA");  // sorts with "Évian"
    const ServerObjectPtr lower = at("aix", "France", "A1", "FRA");              // after capitals: no locale
    const ServerObjectPtr lyon2 = at("Lyon", "France", "L2", "FRA");             // equal names keep their order

    const QList<CountryGroup> groups = groupServersByCountry({paris, oslo, lyon, decomposed, lower, lyon2});
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].countryCode, QStringLiteral("FRA"));
    EXPECT_EQ(groups[0].country, QStringLiteral("France"));
    QStringList codes;
    for (const ServerObjectPtr &server : groups[0].servers)
        codes << server->cityCode();
    // Lyon, Lyon, Paris, aix, Évian. Equal names keep their input order (L1 before L2), and
    // lower-case "aix" follows the capitals. The decomposed Évian sorts as the composed É
    // (U+00C9), which comes after every ASCII letter.
    EXPECT_EQ(codes, (QStringList{QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("P1"), QStringLiteral("A1"),
                                  QStringLiteral("E1")}));
    // A new group starts collapsed.
    EXPECT_FALSE(groups[0].isExpanded);
    EXPECT_EQ(groups[1].country, QStringLiteral("Norway"));
    EXPECT_TRUE(groupServersByCountry({}).isEmpty());
}

// Covers the three outcomes of allLocationsTitle for a count of 5: an empty title, the plain text,
// and the counted text.
TEST(ServerListSections, TitlesEmptyStatesAndTheFavouritesIdentity)
{
    const LocalizableTable texts = R::string().localizable();
    EXPECT_EQ(ServerListSections::allLocationsTitle(true, true, 5), QString());
    EXPECT_EQ(ServerListSections::allLocationsTitle(false, true, 5), texts.all_countries().text());
    EXPECT_EQ(ServerListSections::allLocationsTitle(false, false, 5), texts.all_countries_count().text(5));

    // An empty search text gives the server-rack empty state with no hint.
    const auto none = ServerListSections::emptyState(QString());
    EXPECT_EQ(none.symbol, QStringLiteral("server.rack"));
    EXPECT_EQ(none.title, texts.no_servers_available().text());
    EXPECT_TRUE(none.hint.isEmpty());
    // Blanks are not trimmed away, so they count as a search and get the magnifying glass, the
    // "not found" title and the query hint.
    const auto blanks = ServerListSections::emptyState(QStringLiteral("  "));  // blanks are a search text here
    EXPECT_EQ(blanks.symbol, QStringLiteral("magnifyingglass"));
    EXPECT_EQ(blanks.title, texts.no_servers_found().text());
    EXPECT_EQ(blanks.hint, texts.make_sure_your_query_is_correct().text());

    // Joins the city codes with commas in the given order, so {b, a} gives "B1,A1". An empty list
    // gives an empty string.
    EXPECT_EQ(ServerListSections::favoritesId({}), QString());
    EXPECT_EQ(ServerListSections::favoritesId({b, a}), QStringLiteral("B1,A1"));
}
