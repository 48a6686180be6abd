/*
 * Runs table-driven press flows against a scripted map scene and checks what reached the engine.
 * Each FlowCase brings the scene into a state, presses one input, then settles the event loop,
 * moves the scene clock on by half a second and settles again. The test then compares the exact
 * engine call log, the alerts, the lines logged under the map category and, if asked, the selected
 * server. Four instantiations share the one test body and cover rows, markers, the main button and
 * other inputs. Separate tests check the half-second delay and the resume latency, and check which
 * pending work still completes after the view model is destroyed mid-flight.
 */
#include <gtest/gtest.h>

#include "core/model/APIError.h"
#include "MapFlowScene.h"
#include "text/TextCatalog.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

namespace {

using Input = MapViewModel::Input;

// One table row. calls, alerts and logs are compared as whole lists, so an empty default means
// nothing of that kind may appear.
struct FlowCase
{
    const char *name;
    std::function<void(FlowScene &)> arrange;
    std::function<void(FlowScene &)> press;
    QStringList calls;
    QStringList alerts = {};
    QStringList logs = {};
    char selectedAfter = '?';  // 'a', 'b', '-' for none, '?' not checked
};

// gtest finds this overload through argument-dependent lookup because it sits in the same
// namespace as FlowCase. Failure messages then show the case name instead of a byte dump of a
// struct holding std::function members.
void PrintTo(const FlowCase &c, std::ostream *out)
{
    *out << c.name;
}

class PressFlows : public testing::TestWithParam<FlowCase>
{
};

// The state helpers publish a state that names server a, so a press on b tests acting on another
// location.
const auto connectedToA = [](FlowScene &s) { s.state(VPNConnectionState::connected(s.a)); };
const auto connectingToA = [](FlowScene &s) { s.state(VPNConnectionState::connecting(s.a)); };
const auto switchingToA = [](FlowScene &s) { s.state(VPNConnectionState::switching(s.a)); };
const auto pausedOnA = [](FlowScene &s) { s.state(VPNConnectionState::paused(s.a, PauseMode::oneHour)); };
// The scene is left as constructed, so its starting state is the one under test.
const auto disconnected = [](FlowScene &) {};
const auto noInternet = [](FlowScene &s) { s.state(VPNConnectionState::noInternet()); };
// The scene settles after the sign-out so the view model has taken in the change before the press
// happens.
const auto signedOut = [](FlowScene &s) {
    s.scene.auth->setAuthorized(false);
    MapScene::settle();
};
// Adds the disconnecting flag on top of a connected state. The row and marker cases then expect no
// calls and no selection.
const auto tunnelDisconnecting = [](FlowScene &s) {
    connectedToA(s);
    s.scene.vpnState->disconnecting = true;
};
// An attempt is under way and the cancel is made to fail. The affected cases expect the failure
// text in the map log and no connect after the cancel.
const auto cancelFails = [](FlowScene &s) {
    connectingToA(s);
    s.scene.connection->cancelFails = true;
};
// Returns an arrange step that fixes the answer to the auto-connect question. With true the flow
// goes on to switch auto-connect off and disconnect. With false the log stops at "question".
const auto autoConnectOnAnswering = [](bool disable) {
    return [disable](FlowScene &s) {
        connectedToA(s);
        s.scene.autoConnect->store(AutoConnectOption::always);
        s.scene.disableAutoConnect = disable;
    };
};

// Row presses carry the location kind, which shows up in the logged connect. Marker presses always
// log "city".
const auto rowB = [](LocationForConnect kind) { return [kind](FlowScene &s) { s.row(s.b, kind); }; };
const auto markerB = [](FlowScene &s) { s.marker(s.b); };
const auto button = [](FlowScene &s) { s.button(); };
// Dispatches the cancel input directly instead of going through the main button.
const auto cancel = [](FlowScene &s) { s.viewModel->dispatchInput(Input::CancelConnection); };

// The expected log lines append this text after their own prefix.
const QString cancelFailure = QStringLiteral("the tunnel would not stop");

} // namespace

TEST_P(PressFlows, CallTheEngineInOrder)
{
    const FlowCase &c = GetParam();
    FlowScene s;
    c.arrange(s);
    // The log and alerts are cleared and the log capture starts only after arranging, so only
    // effects of the press are compared.
    s.scene.log.clear();
    s.scene.alerts.clear();
    LogCapture logs("varnhold.map");

    c.press(s);
    // Settling before and after the 500 ms advance lets a delayed connect scheduled by the press
    // run, as in the row-while-connecting case.
    MapScene::settle();
    s.scene.clock.advance(500ms);
    MapScene::settle();

    EXPECT_EQ(s.scene.log, c.calls);
    EXPECT_EQ(describe(s.scene.alerts), c.alerts);
    EXPECT_EQ(logs.lines(), c.logs);
    if (c.selectedAfter != '?') {
        // Maps the character code to a server. '-' gives nullptr, meaning nothing is selected.
        const ServerObjectPtr expected = c.selectedAfter == 'a' ? s.a : c.selectedAfter == 'b' ? s.b : nullptr;
        EXPECT_EQ(s.viewModel->output().connectionPanelState.selectedServer, expected);
    }
}

// Rows while connecting or switching cancel and then connect to B. Connected elsewhere needs only
// one "disconnect switch" call, and paused resumes before connecting. When the cancel fails, no
// connect follows.
INSTANTIATE_TEST_SUITE_P(
    Rows, PressFlows,
    testing::Values(
        FlowCase{"signedOut", signedOut, rowB(LocationForConnect::city), {"auth.authorize"}},
        FlowCase{"disconnecting", tunnelDisconnecting, rowB(LocationForConnect::city), {}, {}, {}, '-'},
        FlowCase{"connecting", connectingToA, rowB(LocationForConnect::country),
                 {"vpn.cancelCurrentConnection", "vpn.connect B1 country"}, {}, {}, 'b'},
        FlowCase{"connectingCancelFails", cancelFails, rowB(LocationForConnect::city), {"vpn.cancelCurrentConnection"},
                 {}, {"Failed to cancel and switch: " + cancelFailure}},
        FlowCase{"switching", switchingToA, rowB(LocationForConnect::city),
                 {"vpn.cancelCurrentConnection", "vpn.connect B1 city"}},
        FlowCase{"connectedToThisOneAsCountry", connectedToA,
                 [](FlowScene &s) { s.row(s.a, LocationForConnect::country); }, {}},
        FlowCase{"connectedElsewhere", connectedToA, rowB(LocationForConnect::country),
                 {"vpn.disconnect switch B1 country"}, {}, {}, 'b'},
        FlowCase{"paused", pausedOnA, rowB(LocationForConnect::country), {"vpn.resumeVPN", "vpn.connect B1 country"},
                 {}, {}, 'b'},
        FlowCase{"disconnected", disconnected, rowB(LocationForConnect::country), {"vpn.connect B1 country"}, {}, {},
                 'b'},
        FlowCase{"noInternet", noInternet, rowB(LocationForConnect::city), {}, {"noInternet"}, {}, '-'}),
    [](const auto &info) { return std::string(info.param.name); });

// Markers act less than rows. While connecting, switching or paused they make no engine call, and
// in the first two cases the selection stays on a.
INSTANTIATE_TEST_SUITE_P(
    Markers, PressFlows,
    testing::Values(
        FlowCase{"signedOut", signedOut, markerB, {"auth.authorize"}},
        FlowCase{"disconnecting", [](FlowScene &s) { s.scene.vpnState->disconnecting = true; }, markerB, {}, {}, {},
                 '-'},
        FlowCase{"connecting", connectingToA, markerB, {}, {}, {}, 'a'},
        FlowCase{"switching", switchingToA, markerB, {}, {}, {}, 'a'},
        FlowCase{"paused", pausedOnA, markerB, {}},
        FlowCase{"connectedToThisOne", connectedToA, [](FlowScene &s) { s.marker(s.a); }, {}},
        FlowCase{"connectedElsewhere", connectedToA, markerB, {"vpn.disconnect switch B1 city"}, {}, {}, 'b'},
        FlowCase{"disconnected", disconnected, markerB, {"vpn.connect B1 city"}, {}, {}, 'b'},
        FlowCase{"noInternet", noInternet, markerB, {}, {"noInternet"}, {}, '-'}),
    [](const auto &info) { return std::string(info.param.name); });

// The main button decides from the current state. A disconnect in progress wins over being signed
// out, and a connection elsewhere with B selected becomes a switching disconnect.
INSTANTIATE_TEST_SUITE_P(
    MainButton, PressFlows,
    testing::Values(
        FlowCase{"disconnectingEvenSignedOut",
                 [](FlowScene &s) {
                     signedOut(s);
                     s.scene.vpnState->disconnecting = true;
                 },
                 button, {}},
        FlowCase{"signedOut", signedOut, button, {"auth.authorize"}},
        FlowCase{"authServiceSignedOut", [](FlowScene &s) { s.scene.auth->setAuthorizedSilently(false); }, button,
                 {"auth.authorize"}},
        FlowCase{"connectedOtherSelected",
                 [](FlowScene &s) {
                     connectedToA(s);
                     s.select(s.b);
                 },
                 button, {"vpn.disconnect switch B1 city"}, {}, {}, 'b'},
        FlowCase{"connectedAutoConnectOff", connectedToA, button,
                 {"autoConnect.notifyUserInitiatedDisconnect", "vpn.disconnect user"}},
        FlowCase{"connectedKeepAutoConnect", autoConnectOnAnswering(false), button, {"question"}},
        FlowCase{"connectedDisableAutoConnect", autoConnectOnAnswering(true), button,
                 {"question", "autoConnect.setPreferredServer none", "autoConnect.configureAutoConnect 0",
                  "autoConnect.notifyUserInitiatedDisconnect", "vpn.disconnect user"},
                 {}, {"[ServerMapViewModel] Disabling auto-connect and disconnecting"}},
        FlowCase{"paused", pausedOnA, button, {"vpn.resumeVPN"}},
        FlowCase{"pausedWithoutNetwork",
                 [](FlowScene &s) {
                     pausedOnA(s);
                     s.scene.reachability->setConnected(false);
                 },
                 button, {}, {"noInternet"}},
        FlowCase{"disconnectedNothingSelected", disconnected, button, {"vpn.connect none fastest city"}, {}, {}, '-'},
        FlowCase{"disconnectedCountrySelected", [](FlowScene &s) { s.select(s.b); }, button, {"vpn.connect B1 city"}},
        FlowCase{"connecting", connectingToA, button, {"vpn.cancelCurrentConnection"}},
        FlowCase{"switching", switchingToA, button, {"vpn.cancelCurrentConnection"}},
        FlowCase{"connectingCancelFails", cancelFails, button, {"vpn.cancelCurrentConnection"}, {},
                 {"Failed to cancel connection: " + cancelFailure}},
        FlowCase{"noInternetStillConnectedAsksNothing",
                 [](FlowScene &s) {
                     autoConnectOnAnswering(false)(s);
                     noInternet(s);
                 },
                 button, {"autoConnect.notifyUserInitiatedDisconnect", "vpn.disconnect user"}},
        FlowCase{"noInternet", noInternet, button, {}, {"noInternet"}}),
    [](const auto &info) { return std::string(info.param.name); });

// Cancel switches auto-connect off first only when an attempt is running and auto-connect is not
// off. Otherwise it just cancels, even with nothing under way.
INSTANTIATE_TEST_SUITE_P(
    OtherInputs, PressFlows,
    testing::Values(
        FlowCase{"cancelTurnsAutoConnectOffWhileAnAttemptRuns",
                 [](FlowScene &s) {
                     connectingToA(s);
                     s.scene.autoConnect->store(AutoConnectOption::onWiFi);
                 },
                 cancel,
                 {"autoConnect.setPreferredServer none", "autoConnect.configureAutoConnect 0",
                  "vpn.cancelCurrentConnection"}},
        FlowCase{"cancelWithAutoConnectOff", connectingToA, cancel, {"vpn.cancelCurrentConnection"}},
        FlowCase{"cancelWithNothingUnderWay", [](FlowScene &s) { s.scene.autoConnect->store(AutoConnectOption::always); },
                 cancel, {"vpn.cancelCurrentConnection"}},
        FlowCase{"cancelFails", cancelFails, cancel, {"vpn.cancelCurrentConnection"}, {},
                 {"Failed to cancel connection: " + cancelFailure}},
        FlowCase{"pause", connectedToA,
                 [](FlowScene &s) { s.viewModel->dispatchInput(Input::PauseVPN, int(PauseMode::fifteenMinutes)); },
                 {"vpn.disconnect pause 900"}},
        FlowCase{"pauseWhileSwitching", switchingToA,
                 [](FlowScene &s) { s.viewModel->dispatchInput(Input::PauseVPN, int(PauseMode::fiveMinutes)); }, {}, {},
                 {"Pause ignored: a connection attempt is under way"}},
        FlowCase{"pauseWhileConnecting", connectingToA,
                 [](FlowScene &s) { s.viewModel->dispatchInput(Input::PauseVPN, int(PauseMode::oneHour)); }, {}, {},
                 {"Pause ignored: a connection attempt is under way"}},
        FlowCase{"pauseWithoutNetwork", [](FlowScene &s) { s.scene.reachability->setConnected(false); },
                 [](FlowScene &s) { s.viewModel->dispatchInput(Input::PauseVPN, int(PauseMode::oneHour)); }, {},
                 {"noInternet"}},
        FlowCase{"resume", pausedOnA, [](FlowScene &s) { s.viewModel->dispatchInput(Input::ResumeVPN); },
                 {"vpn.resumeVPN"}},
        FlowCase{"resumeWithoutNetwork", [](FlowScene &s) { s.scene.reachability->setConnected(false); },
                 [](FlowScene &s) { s.viewModel->dispatchInput(Input::ResumeVPN); }, {}, {"noInternet"}},
        FlowCase{"login", disconnected, [](FlowScene &s) { s.viewModel->dispatchInput(Input::LoginTapped); },
                 {"auth.authorize"}},
        FlowCase{"loginFails", [](FlowScene &s) { s.scene.auth->authorizeFails = true; },
                 [](FlowScene &s) { s.viewModel->dispatchInput(Input::LoginTapped); }, {"auth.authorize"}, {},
                 {"❌ Failed to authorize: no browser"}},
        FlowCase{"okOfTheInternetAlert", disconnected,
                 [](FlowScene &s) {
                     s.viewModel->dispatchInput(Input::AlertActionTapped,
                                                QVariant::fromValue(AlertAction{MapRouterAlertType::noInternetConnection()}));
                 },
                 {}, {}, {"Internet connection alert dismissed"}},
        FlowCase{"okOfAnErrorAlert", disconnected,
                 [](FlowScene &s) {
                     const auto alert = MapRouterAlertType::error(AlertErrorType::custom(QStringLiteral("x")), QString());
                     s.viewModel->dispatchInput(Input::AlertActionTapped, QVariant::fromValue(AlertAction{alert}));
                 },
                 {}, {}, {"Error alert dismissed"}},
        FlowCase{"mapClickClearsTheSelection",
                 [](FlowScene &s) {
                     connectedToA(s);
                     s.select(s.b);
                 },
                 [](FlowScene &s) { s.viewModel->dispatchInput(Input::MapClicked); }, {}, {}, {}, '-'},
        FlowCase{"mapClickWhileConnecting", connectingToA,
                 [](FlowScene &s) { s.viewModel->dispatchInput(Input::MapClicked); }, {}, {}, {}, 'a'}),
    [](const auto &info) { return std::string(info.param.name); });

// During the half second the row is already selected and the cancel has been made, but the connect
// comes only when the clock reaches 500 ms.
TEST(MapFlowTiming, ARowPressWhileConnectingShowsTheRowDuringTheHalfSecond)
{
    FlowScene s;
    s.state(VPNConnectionState::connecting(s.a));
    s.scene.log.clear();

    s.row(s.b, LocationForConnect::city);
    MapScene::settle();
    EXPECT_EQ(s.viewModel->output().connectionPanelState.selectedServer, s.b);
    // Nothing is settled between the advances, so the 499 ms check sees the log before any delayed
    // work could run.
    s.scene.clock.advance(499ms);
    EXPECT_EQ(s.scene.log, QStringList{QStringLiteral("vpn.cancelCurrentConnection")});
    s.scene.clock.advance(1ms);
    MapScene::settle();
    EXPECT_EQ(s.scene.log.last(), QStringLiteral("vpn.connect B1 city"));
}

// With a one-second engine latency, isPaused stays true after the press and clears only once the
// resume call has finished.
TEST(MapFlowTiming, ResumingClearsThePausedFlagOnceTheEngineHasResumed)
{
    FlowScene s;
    s.state(VPNConnectionState::paused(s.a, PauseMode::oneHour));
    s.scene.connection->latency = 1s;

    s.button();
    MapScene::settle();
    EXPECT_TRUE(s.viewModel->output().connectionPanelState.isPaused);
    s.scene.clock.advance(1s);
    MapScene::settle();
    EXPECT_FALSE(s.viewModel->output().connectionPanelState.isPaused);
}

namespace {

// Each test destroys the view model while work is still pending, then advances the clock to show
// which effects still reach the engine.
class GoneViewModel : public testing::Test
{
protected:
    FlowScene s;
};

} // namespace

// The connect fails a second later with a connection-limit refusal. With the view model gone, no
// alert and no cancel follow the single connect.
TEST_F(GoneViewModel, AnAttemptEndsWithoutAlertOrCancel)
{
    s.scene.connection->latency = 1s;
    s.scene.connection->connectFailures = {refusal(APIError::ErrorCode::connectionLimitReached)};
    s.button();
    MapScene::settle();
    s.viewModel.reset();
    s.scene.clock.advance(1s);
    MapScene::settle();
    EXPECT_EQ(s.scene.log, QStringList{QStringLiteral("vpn.connect none fastest city")});
    EXPECT_TRUE(s.scene.alerts.isEmpty());
}

// The question is answered "disable" one second later. Since the view model is gone, nothing
// follows it in the log.
TEST_F(GoneViewModel, TheQuestionsAnswerIsNoLongerActedOn)
{
    s.state(VPNConnectionState::connected(s.a));
    s.scene.autoConnect->store(AutoConnectOption::always);
    s.scene.disableAutoConnect = true;
    s.scene.questionLatency = 1s;
    s.scene.log.clear();
    s.button();
    MapScene::settle();
    s.viewModel.reset();
    s.scene.clock.advance(1s);
    MapScene::settle();
    EXPECT_EQ(s.scene.log, QStringList{QStringLiteral("question")});
}

// The auto-connect call takes a second; the ASSERT confirms the view model is destroyed while that
// call is still pending. The notify and disconnect that follow it still arrive.
TEST_F(GoneViewModel, TheDisconnectAfterTurningAutoConnectOffStillHappens)
{
    s.state(VPNConnectionState::connected(s.a));
    s.scene.autoConnect->store(AutoConnectOption::always);
    s.scene.disableAutoConnect = true;
    s.scene.autoConnect->latency = 1s;
    s.scene.log.clear();
    s.button();
    MapScene::settle();
    ASSERT_EQ(s.scene.log.last(), QStringLiteral("autoConnect.configureAutoConnect 0"));
    s.viewModel.reset();
    s.scene.clock.advance(1s);
    MapScene::settle();
    EXPECT_EQ(s.scene.log.mid(s.scene.log.size() - 2),
              (QStringList{QStringLiteral("autoConnect.notifyUserInitiatedDisconnect"), QStringLiteral("vpn.disconnect user")}));
}

// The cancel is immediate, but the delayed connect to B is dropped once the view model is gone.
TEST_F(GoneViewModel, ARowPressConnectsNowhereOnceItHasGone)
{
    s.state(VPNConnectionState::connecting(s.a));
    s.scene.log.clear();
    s.row(s.b, LocationForConnect::city);
    MapScene::settle();
    s.viewModel.reset();
    s.scene.clock.advance(1s);
    MapScene::settle();
    EXPECT_EQ(s.scene.log, QStringList{QStringLiteral("vpn.cancelCurrentConnection")});
}

// The view model is destroyed straight after dispatching the resume, yet the resume still reaches
// the engine.
TEST_F(GoneViewModel, AResumeStillResumes)
{
    s.state(VPNConnectionState::paused(s.a, PauseMode::oneHour));
    s.scene.connection->latency = 1s;
    s.scene.log.clear();
    s.viewModel->dispatchInput(MapViewModel::Input::ResumeVPN);
    s.viewModel.reset();
    s.scene.clock.advance(1s);
    MapScene::settle();
    EXPECT_EQ(s.scene.log, QStringList{QStringLiteral("vpn.resumeVPN")});
}
