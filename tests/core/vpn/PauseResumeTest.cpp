/*
 * Tests pausing and resuming the tunnel through the engine built by EngineFixture, starting each
 * case connected to "lon". A pause is requested as a disconnect with a pause reason. Its effects
 * are read from three places: the stream of connection states, three settings keys (paused server,
 * mode, start time), and the stored profile's on-demand flag. The manual clock is advanced to
 * reach a pause's end. Restarts and engine resets check that a pause is rebuilt from those keys or
 * cleared when it has run out.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace {

using State = VPNConnectionState;

class PauseResumeTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The states from connecting are drained so each test sees only the states it causes.
        connectTo(QStringLiteral("lon"));
        takeStates();
    }

    void pause(PauseMode mode)
    {
        // A pause refused by the engine still finishes ok, so tests judge it by the keys and
        // states instead.
        EXPECT_TRUE(finish(engine->connection->disconnect(DisconnectReason::pause(mode))).ok());
    }
    bool pauseKeysSet(PauseMode mode) const
    {
        // The pause counts as stored only when all three keys agree: the server is "lon", the mode
        // matches, and a start time exists.
        return settings->pausedServer() == QStringLiteral("lon") && settings->pauseMode() == mode.rawValue()
            && settings->pauseStartTime().has_value();
    }
    bool pauseKeysCleared() const
    {
        // Every key must be gone, so a partly cleared pause fails this check.
        return !settings->pausedServer() && !settings->pauseMode() && !settings->pauseStartTime();
    }
    bool connectedToLondon() { return engine->state->connectionState() == State::connected(city("lon")); }
};

class PausesFor : public PauseResumeTest, public testing::WithParamInterface<PauseMode>
{
};

} // namespace

// The mode's raw value is its length in seconds, as the clock advance below uses it.
TEST_P(PausesFor, TheLengthThenResumesByItself)
{
    const PauseMode mode = GetParam();
    // The clock has not moved, so the stored start time must equal this instant.
    const QDateTime began = clock.now();
    pause(mode);
    EXPECT_EQ(takeStates(), QList<State>{State::paused(city("lon"), mode)});
    EXPECT_TRUE(pauseKeysSet(mode));
    EXPECT_EQ(settings->pauseStartTime(), began);
    // On-demand is off for the length of the pause and is turned back on after the resume.
    EXPECT_FALSE(storedProfile().isOnDemandEnabled);
    ASSERT_TRUE(runUntil([&] { return engine->vpn->status() == NEVPNStatus::disconnected; }));
    runFor(500ms);
    EXPECT_TRUE(states.isEmpty()) << "the tunnel going down during a pause shows nothing";

    // Stopping one second short of the length must produce no state; the resume comes after that.
    clock.advance(std::chrono::seconds(mode.rawValue()) - 1s);
    EXPECT_TRUE(states.isEmpty()) << "resumed early";
    EXPECT_EQ(engine->vpn->status(), NEVPNStatus::disconnected);
    ASSERT_TRUE(runUntil([&] { return connectedToLondon(); }));
    EXPECT_EQ(takeStates(), (QList<State>{State::connecting(city("lon")), State::connected(city("lon"))}));
    EXPECT_TRUE(pauseKeysCleared());
    EXPECT_TRUE(storedProfile().isOnDemandEnabled);
}

// Each instance is named by its mode's raw value.
INSTANTIATE_TEST_SUITE_P(Engine, PausesFor, testing::ValuesIn(PauseMode::allCases()),
                         [](const auto &info) { return std::to_string(info.param.rawValue()); });

// Advancing an hour after the resume checks that the pause timer was cancelled, not merely outrun.
TEST_F(PauseResumeTest, ResumeOnRequestEndsThePauseAndItsTimer)
{
    pause(PauseMode::oneHour);
    ASSERT_TRUE(runUntil([&] { return engine->vpn->status() == NEVPNStatus::disconnected; }));
    EXPECT_TRUE(finish(engine->connection->resumeVPN()).ok());
    ASSERT_TRUE(runUntil([&] { return connectedToLondon(); }));
    EXPECT_TRUE(pauseKeysCleared());
    takeStates();
    clock.advance(1h);
    EXPECT_TRUE(states.isEmpty()) << "the cancelled timer fired";
}

// The second pause comes while the first is still in its gate, so it changes neither the state nor
// the keys. A direct pauseVPN call is also ok but ignored, and the first pause's five-minute timer
// still resumes.
TEST_F(PauseResumeTest, ASecondPauseWithinTheGateIsDroppedWhole)
{
    pause(PauseMode::fiveMinutes);
    pause(PauseMode::oneHour);
    EXPECT_EQ(takeStates(), QList<State>{State::paused(city("lon"), PauseMode::fiveMinutes)});
    EXPECT_TRUE(pauseKeysSet(PauseMode::fiveMinutes));
    EXPECT_TRUE(finish(engine->connection->pauseVPN(PauseMode::oneHour)).ok());
    EXPECT_TRUE(pauseKeysSet(PauseMode::fiveMinutes));

    clock.advance(5min);
    ASSERT_TRUE(runUntil([&] { return connectedToLondon(); })) << "the first pause's timer was lost";
    EXPECT_TRUE(pauseKeysCleared());
}

// With no internet a pause returns ok but writes no keys and keeps on-demand. Its gate does not
// stay closed, since a pause after the network returns is accepted.
TEST_F(PauseResumeTest, APauseWithTheNetworkDownChangesNothing)
{
    setPath(FakePathMonitor::offline());
    ASSERT_TRUE(runUntil([&] { return engine->state->connectionState() == State::noInternet(); }))
        << testing::PrintToString(takeStates());
    takeStates();
    EXPECT_TRUE(finish(engine->connection->pauseVPN(PauseMode::fiveMinutes)).ok());
    EXPECT_TRUE(pauseKeysCleared());
    EXPECT_TRUE(storedProfile().isOnDemandEnabled);
    // the gate is open again at once
    setPath(FakePathMonitor::wired());
    ASSERT_TRUE(runUntil([&] { return engine->reachability->isConnected() && connectedToLondon(); }));
    pause(PauseMode::fiveMinutes);
    EXPECT_TRUE(pauseKeysSet(PauseMode::fiveMinutes));
}

// Ten of the fifteen minutes pass before the restart. The engine first reports disconnected, then
// rebuilds the paused state from the keys, keeps the tunnel down, and resumes after the remaining
// five minutes.
TEST_F(PauseResumeTest, APauseOutlivesARestartOfTheClient)
{
    pause(PauseMode::fifteenMinutes);
    ASSERT_TRUE(runUntil([&] { return engine->vpn->status() == NEVPNStatus::disconnected; }));
    clock.advance(10min);
    restart();
    EXPECT_EQ(engine->state->connectionState(), State::disconnected());
    ASSERT_TRUE(runUntil([&] { return engine->state->connectionState() == State::paused(city("lon"), PauseMode::fifteenMinutes); }));
    EXPECT_TRUE(pauseKeysSet(PauseMode::fifteenMinutes));
    runFor(1s);
    EXPECT_EQ(engine->vpn->status(), NEVPNStatus::disconnected);

    clock.advance(5min);
    ASSERT_TRUE(runUntil([&] { return connectedToLondon(); }));
    EXPECT_TRUE(pauseKeysCleared());
}

// Twenty minutes pass with no engine running, beyond the fifteen-minute pause. The restart clears
// the keys but does not connect, and on-demand stays off as the pause left it.
TEST_F(PauseResumeTest, APauseThatRanOutBeforeTheRestartIsClearedWithoutResuming)
{
    pause(PauseMode::fifteenMinutes);
    ASSERT_TRUE(runUntil([&] { return engine->vpn->status() == NEVPNStatus::disconnected; }));
    engine.reset(); // quit during the pause
    clock.advance(20min);
    restart();
    EXPECT_TRUE(pauseKeysCleared());
    runFor(1s);
    EXPECT_EQ(engine->state->connectionState(), State::disconnected());
    EXPECT_TRUE(finish(engine->connection->checkAndResumePauseIfExpired()).ok());
    EXPECT_FALSE(storedProfile().isOnDemandEnabled);
}

// Removing the profile ends the pause: the keys are cleared, a state is emitted and the final
// state is disconnected. The five-minute mark brings no resume, and no profile is stored again.
TEST_F(PauseResumeTest, TheProfileTurningInvalidDuringAPauseClearsIt)
{
    pause(PauseMode::fiveMinutes);
    takeStates();
    ASSERT_TRUE(finish(engine->vpn->removeFromPreferences()).ok());
    ASSERT_TRUE(runUntil([&] { return pauseKeysCleared() && !states.isEmpty(); }));
    runFor(500ms);
    EXPECT_EQ(engine->state->connectionState(), State::disconnected());
    takeStates();
    clock.advance(5min);
    EXPECT_TRUE(states.isEmpty()) << "the ended pause resumed";
    EXPECT_FALSE(engine->vpn->storedProfile());
}

// Connecting elsewhere cancels the pause's timer, but the three keys remain set.
TEST_F(PauseResumeTest, ConnectingWhilePausedEndsThePauseTimerButKeepsItsKeys)
{
    pause(PauseMode::fiveMinutes);
    connectTo(QStringLiteral("par"));
    EXPECT_TRUE(pauseKeysSet(PauseMode::fiveMinutes));
    takeStates();
    clock.advance(5min);
    runFor(300ms);
    EXPECT_TRUE(states.isEmpty()) << "the old pause's timer resumed";
    EXPECT_TRUE(pauseKeysSet(PauseMode::fiveMinutes));
}

TEST_F(PauseResumeTest, APauseRefusedForTheNetworkLeavesTheRunningPauseAlone)
{
    pause(PauseMode::fiveMinutes);
    // Waiting two seconds lets the first pause's gate open, so the next pause is judged on the
    // network alone.
    runFor(2s); // the gate opens again
    setPath(FakePathMonitor::offline());
    ASSERT_TRUE(runUntil([&] { return !engine->reachability->isConnected(); }));
    // This pause is refused because the network is down, and the first pause's keys, state and
    // timer stay as they were.
    pause(PauseMode::oneHour);
    EXPECT_TRUE(pauseKeysSet(PauseMode::fiveMinutes));
    setPath(FakePathMonitor::wired());
    ASSERT_TRUE(runUntil([&] { return engine->reachability->isConnected(); }));
    runFor(500ms);
    EXPECT_EQ(engine->state->connectionState(), State::paused(city("lon"), PauseMode::fiveMinutes));

    clock.advance(5min);
    ASSERT_TRUE(runUntil([&] { return connectedToLondon(); })) << "the first pause's timer was lost";
    EXPECT_TRUE(pauseKeysCleared());
}

// A stop latency of 200 ms holds the tunnel in disconnecting long enough to pause during the
// switch. The switch has already forgotten the server, so the pause has no server, writes no keys,
// and the switch completes to "par" with on-demand on.
TEST_F(PauseResumeTest, APauseRefusedForAnUnknownServerLeavesTheSwitchAlone)
{
    engine->vpn->knobs.stopLatency = 200ms;
    const auto switching =
        start(engine->connection->disconnect(DisconnectReason::serverSwitch(city("par"), LocationForConnect::city)));
    ASSERT_TRUE(runUntil([&] { return engine->vpn->status() == NEVPNStatus::disconnecting; }));
    ASSERT_FALSE(engine->state->getCurrentConnectedServer()) << "a switch forgets the server it leaves";
    pause(PauseMode::fiveMinutes);
    EXPECT_TRUE(pauseKeysCleared());

    ASSERT_TRUE(runUntil([&] { return switching->finished; }));
    ASSERT_TRUE(runUntil([&] { return engine->state->connectionState() == State::connected(city("par")); }));
    EXPECT_EQ(takeStates(), (QList<State>{State::switching(city("par")), State::connected(city("par"))}));
    EXPECT_TRUE(storedProfile().isOnDemandEnabled);
}

namespace {

struct ReplacedPauseCase
{
    const char *name;
    // True replaces the pause with a server switch to "par"; false replaces it with a connect to
    // "par".
    bool bySwitch; // else by a connect
};

class APauseReplacedBy : public PauseResumeTest, public testing::WithParamInterface<ReplacedPauseCase>
{
};

} // namespace

// Whatever replaced the pause, a later drop of the tunnel must show disconnected, and a user
// disconnect must emit nothing but disconnected.
TEST_P(APauseReplacedBy, LeavesNoPauseForTheStateToKeep)
{
    pause(PauseMode::oneHour);
    if (GetParam().bySwitch) {
        const auto reason = DisconnectReason::serverSwitch(city("par"), LocationForConnect::city);
        EXPECT_TRUE(finish(engine->connection->disconnect(reason)).ok());
        ASSERT_TRUE(runUntil([&] { return engine->state->connectionState() == State::connected(city("par")); }));
    } else {
        connectTo(QStringLiteral("par"));
    }
    // Refusing starts keeps the tunnel down after the injected drop, so the state has to settle
    // instead of reconnecting.
    engine->vpn->knobs.refuseStart = true;
    engine->vpn->injectStatus(NEVPNStatus::disconnected);
    ASSERT_TRUE(runUntil([&] { return engine->state->connectionState() == State::disconnected(); }))
        << "the old pause hid the tunnel's drop";

    takeStates();
    EXPECT_TRUE(finish(engine->connection->disconnect(DisconnectReason::disconnect(false))).ok());
    runFor(300ms);
    for (const State &state : takeStates())
        EXPECT_EQ(state, State::disconnected()) << "the old paused server came back";
}

INSTANTIATE_TEST_SUITE_P(Engine, APauseReplacedBy,
                         testing::Values(ReplacedPauseCase{"connect", false}, ReplacedPauseCase{"switch", true}),
                         [](const auto &info) { return std::string(info.param.name); });
