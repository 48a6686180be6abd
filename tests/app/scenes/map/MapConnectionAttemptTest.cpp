/*
 * Drives one connection attempt through the flow scene. For each scripted service answer it checks
 * the connection calls made, the alerts shown and the state at the end. Each row sets how many
 * gateways exist, whether removing one leaves the list as it was, and which failures the
 * connection throws. The test presses the main button with B selected, publishes connecting and
 * lets six simulated seconds pass. A hook on the connection records what the view model showed at
 * the moment a cancel is called.
 */
#include <gtest/gtest.h>

#include "core/model/APIError.h"
#include "MapFlowScene.h"
#include "text/TextCatalog.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

namespace {

// A connection attempt from the main button, with B selected, answered by the scripted failures.
struct AttemptCase
{
    const char *name;
    // Thrown by successive connect calls, in order. Once these run out, connects succeed unless
    // everyFailure is set.
    QList<std::exception_ptr> failures;
    // When set, every connect throws it, as in the failover rows.
    std::exception_ptr everyFailure;
    int gateways;
    // When true, removing the current gateway leaves the list unchanged, which checks that
    // failover still stops.
    bool frozenGateways;
    // The expected log of connection and gateway calls, in order.
    QStringList calls;
    // The expected alerts, as describe() renders them.
    QStringList alerts;
    bool endsDisconnected;
};

void PrintTo(const AttemptCase &c, std::ostream *out)
{
    *out << c.name;
}

class ConnectionAttempt : public testing::TestWithParam<AttemptCase>
{
};

// Log entries exactly as the scene's connection and gateway list record them.
const QString connectB = QStringLiteral("vpn.connect B1 city");
const QString removeGateway = QStringLiteral("gateways.removeCurrentGatewayFromList");
const QString fullCancel = QStringLiteral("vpn.cancelConnection full");

} // namespace

TEST_P(ConnectionAttempt, EndsAsTheServiceAnswered)
{
    const AttemptCase &c = GetParam();
    FlowScene s;
    for (int i = 0; i < c.gateways; ++i)
        s.scene.gateways->gateways.append(GatewayModel{QStringLiteral("gw%1.example.com").arg(i)});
    s.scene.gateways->frozen = c.frozenGateways;
    s.scene.connection->connectFailures = c.failures;
    s.scene.connection->everyConnectFails = c.everyFailure;
    s.scene.connection->latency = 1s;
    s.select(s.b);
    // Clears what selecting wrote, so the log holds only calls from the button press on.
    s.scene.log.clear();
    // what the view model showed when the cancel came: the alert first, then the state
    std::optional<VPNConnectionState> stateAtCancel;
    qsizetype alertsAtCancel = -1;
    // Captured at the moment of the cancel, so the test can check what came before it.
    s.scene.connection->onCall = [&](const QString &call) {
        if (call.startsWith(QLatin1String("cancelConnection"))) {
            stateAtCancel = s.viewModel->output().currentVPNState;
            alertsAtCancel = s.scene.alerts.size();
        }
    };

    // Each connect takes one simulated second, so six steps cover the four connects of the longest
    // failover rows.
    s.button();
    MapScene::settle();
    s.scene.publish(VPNConnectionState::connecting(s.b));
    for (int step = 0; step < 6; ++step)
        s.scene.clock.advance(1s);
    MapScene::settle();

    EXPECT_EQ(s.scene.log, c.calls);
    EXPECT_EQ(describe(s.scene.alerts), c.alerts);
    // A full cancel must come after exactly one alert was shown, and after the state already read
    // disconnected.
    const bool cancelled = c.calls.contains(fullCancel);
    if (cancelled) {
        EXPECT_EQ(alertsAtCancel, 1);
        EXPECT_EQ(stateAtCancel, VPNConnectionState::disconnected());
    }
    EXPECT_EQ(s.viewModel->output().currentVPNState.kind() == VPNConnectionState::Case::disconnected, c.endsDisconnected);
}

INSTANTIATE_TEST_SUITE_P(
    MapFlows, ConnectionAttempt,
    testing::Values(
        AttemptCase{"success", {}, nullptr, 3, false, {connectB}, {}, false},
        AttemptCase{"deviceLimit",
                    {refusal(APIError::ErrorCode::connectionLimitReached, "Five devices at most")},
                    nullptr,
                    3,
                    false,
                    {connectB, fullCancel},
                    {"error " + R::string().localizable().device_limit_reached().text() + ": Five devices at most"},
                    true},
        AttemptCase{"unauthorized",
                    {refusal(APIError::ErrorCode::unauthorized, "Sign in again")},
                    nullptr,
                    3,
                    false,
                    {connectB, fullCancel},
                    {"error <none>: Sign in again"},
                    true},
        AttemptCase{"emptyMessage", {refusal(APIError::ErrorCode::unauthorized, "")}, nullptr, 0, false,
                    {connectB, fullCancel}, {"error <none>: "}, true},
        AttemptCase{"notAServiceError",
                    {std::make_exception_ptr(std::runtime_error("start refused"))},
                    nullptr,
                    3,
                    false,
                    {connectB},
                    {},
                    false},
        AttemptCase{"failoverSucceedsOnTheNextGateway",
                    {refusal(APIError::ErrorCode::serverNotAvailable), refusal(APIError::ErrorCode::serverNotAvailable)},
                    nullptr,
                    3,
                    false,
                    {connectB, removeGateway, connectB, removeGateway, connectB},
                    {},
                    false},
        AttemptCase{"failoverOverThreeGateways",
                    {},
                    refusal(APIError::ErrorCode::serverNotAvailable, "No server"),
                    3,
                    false,
                    {connectB, removeGateway, connectB, removeGateway, connectB, removeGateway, connectB, fullCancel},
                    {"error <none>: No server"},
                    true},
        AttemptCase{"failoverBoundedWhenTheListStays",
                    {},
                    refusal(APIError::ErrorCode::serverNotAvailable, "No server"),
                    3,
                    true,
                    {connectB, removeGateway, connectB, removeGateway, connectB, removeGateway, connectB, fullCancel},
                    {"error <none>: No server"},
                    true},
        AttemptCase{"unavailableWithoutGateways",
                    {refusal(APIError::ErrorCode::serverNotAvailable, "No server")},
                    nullptr,
                    0,
                    false,
                    {connectB, fullCancel},
                    {"error <none>: No server"},
                    true}),
    [](const auto &info) { return std::string(info.param.name); });

