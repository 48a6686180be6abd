/*
 * Checks when AppManager reports ready after fetchGateways. Signed out, it is ready right after
 * the token check. Signed in with a refresh due, it is ready only once the 1.5 s activation ends.
 * A failed fetch counts as ready only when a gateway is stored; otherwise it publishes the
 * exception's text as the error.
 */
#include <gtest/gtest.h>

#include "app/shell/AppManager.h"
#include "core/settings/UserDefaultsStorageProtocol.h"
#include "RecordingServices.h"
#include "tests/support/Harness.h"
#include "tests/support/ManualClock.h"

using namespace Qt::StringLiterals;

namespace {
class AppManagerTest : public testing::Test
{
protected:
    ManualClock clock;
    RecordingCore core{clock};
    AppManager manager{core.context, clock};
};
} // namespace

TEST_F(AppManagerTest, SignedOutIsReadyRightAfterTheTokenCheck)
{
    manager.fetchGateways();
    pumpEvents();
    EXPECT_EQ(core.log.calls,
              (QStringList{u"gateways.fetchGateways"_s, u"tokens.checkAndScheduleRefreshIfNeeded"_s}));
    EXPECT_TRUE(manager.isReady());
    EXPECT_EQ(manager.error(), std::nullopt);
}

TEST_F(AppManagerTest, SignedInWithARefreshDueIsReadyOnlyAfterTheActivation)
{
    core.auth->authorized = true;
    core.tokens->refreshDue = true;
    manager.fetchGateways();
    pumpEvents();
    // These two calls are the fetch and the token check; the activation waits for the 200 ms
    // refresh delay.
    EXPECT_EQ(core.log.calls.size(), 2);
    clock.advance(200ms);
    EXPECT_EQ(core.log.calls.constLast(), u"state.handleAppActivation"_s);
    EXPECT_FALSE(manager.isReady());
    // 1500 ms is the recording state service's activation length, and ready follows its end.
    clock.advance(1500ms);
    EXPECT_EQ(core.log.calls.constLast(), u"state.handleAppActivation done"_s);
    EXPECT_TRUE(manager.isReady());
}

TEST_F(AppManagerTest, AFailedFetchWithAStoredGatewayStillCountsAsReady)
{
    core.gateways->fails = true;
    core.auth->authorized = true;
    core.settings->setCurrentGateway(GatewayModel{u"gw1.varnhold.example"_s});
    manager.fetchGateways();
    pumpEvents();
    // A failed fetch stops before the token check.
    EXPECT_EQ(core.log.calls, QStringList{u"gateways.fetchGateways"_s});
    EXPECT_TRUE(manager.isReady());
    EXPECT_EQ(manager.error(), std::nullopt);
}

TEST_F(AppManagerTest, AFailedFirstFetchPublishesTheErrorAndNothingElse)
{
    core.gateways->fails = true;
    core.auth->authorized = true;
    manager.fetchGateways();
    pumpEvents();
    EXPECT_EQ(core.log.calls, QStringList{u"gateways.fetchGateways"_s});
    EXPECT_FALSE(manager.isReady());
    EXPECT_EQ(manager.error(), u"no route to the gateway list"_s);
}
