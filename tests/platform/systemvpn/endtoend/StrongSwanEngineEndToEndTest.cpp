/*
 * Tests how the engine on the strongSwan backend reports failed attempts and how on-demand retries
 * them. The fixture counts each connecting status as an attempt. Through adjust, a test can swap
 * the socket path or the trusted CA files before restarting the engine. Refused credentials and an
 * untrusted server give a final reason with no retry, a server that does not answer is retried,
 * and a missing charon fails the connect call itself.
 */
#include "core/model/VPNError.h"
#include "EngineEndToEnd.h"
#include "tools/servicesim/modules/SimKnobs.h"

namespace {

// The engine on strongSwan alone: what its backend says of a failed attempt, and how on-demand takes it.
class StrongSwanEngineEndToEnd : public EngineEndToEnd<OnStrongSwan>
{
protected:
    std::unique_ptr<SystemVPNManagerProtocol> makeSystemVPN(Clock &time) override
    {
        auto made = EngineEndToEnd::makeSystemVPN(time);
        // Connected on every system VPN made, so attempts keeps counting across restarts of the
        // engine.
        QObject::connect(made.get(), &SystemVPNManagerProtocol::statusDidChange, made.get(),
                         [this](NEVPNStatus status) { attempts += status == NEVPNStatus::connecting; });
        return made;
    }

    void adjust(StrongSwanSystemVPN::Options &options) override
    {
        // Empty fields leave the world's own options in place.
        if (!socketPath.isEmpty())
            options.socketPath = socketPath;
        if (!caFiles.isEmpty())
            options.caFiles = caFiles;
    }

    QCoro::Task<> connectToFrankfurt() { return engine->connection->connect(city(QStringLiteral("fra")), false,
                                                                            LocationForConnect::city); }

    QString socketPath;  // charon's, unless a test says otherwise
    QStringList caFiles; // the test CA, unless a test says otherwise
    int attempts = 0;    // tunnel starts the system VPN announced
};

} // namespace

struct FinalFailureCase
{
    const char *name;
    bool wrongPassword;  // else the client pins a CA that did not sign the server's certificate
    const char *reason;
};
class StrongSwanEngineFinalFailure : public StrongSwanEngineEndToEnd,
                                     public testing::WithParamInterface<FinalFailureCase> {};

TEST_P(StrongSwanEngineFinalFailure, EndsTheConnectingStateWithTheReasonAndIsNotTriedAgain)
{
    const auto &c = GetParam();
    if (c.wrongPassword) {
        // The wrong password goes through the service's knob, so no restart is needed. The CA
        // change takes effect only through a restart, since options are read only when the system
        // VPN is made.
        sim->state().insert(SimKnobs::vpnPassword, QStringLiteral("not-what-the-server-takes"));
    } else {
        caFiles = {QStringLiteral(VARNHOLD_TEST_CA_DIR "/elsewhere-ca.pem")};
        restart();
    }
    EXPECT_TRUE(finish(connectToFrankfurt()).ok()) << "the start is accepted; the refusal comes later";
    ASSERT_TRUE(runUntil([&] { return engine->state->connectionState() == VPNConnectionState::disconnected(); }, 10s))
        << "the panel leaves connecting";
    const std::optional<VPNError> failure = engine->status->lastDisconnectError();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind(), VPNError::vpnConnectionFailed);
    EXPECT_EQ(failure->errorDescription(),
              QStringLiteral("Failed to start VPN. Error attempting to connect. ") + QString::fromUtf8(c.reason));

    runFor(60s);  // a minute on on-demand's clock
    EXPECT_EQ(attempts, 1) << "on-demand does not try the same profile again";
    EXPECT_EQ(engine->state->connectionState(), VPNConnectionState::disconnected());
}

INSTANTIATE_TEST_SUITE_P(StrongSwan, StrongSwanEngineFinalFailure, testing::Values(
    FinalFailureCase{"refusedCredentials", true, "The VPN server refused the user name or password"},
    FinalFailureCase{"untrustedServer", false, "The VPN server's certificate is not trusted"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(StrongSwanEngineEndToEnd, AServerThatDoesNotAnswerSaysSoAndIsTriedAgain)
{
    ASSERT_TRUE(world->killResponder());
    EXPECT_TRUE(finish(connectToFrankfurt()).ok());
    ASSERT_TRUE(runUntil([&] { return engine->status->lastDisconnectError().has_value(); }, 10s));
    EXPECT_EQ(engine->status->lastDisconnectError()->errorDescription(),
              QStringLiteral("Failed to start VPN. Error attempting to connect. The VPN server did not answer in time"));
    runFor(60s);
    EXPECT_GE(attempts, 2) << "on-demand keeps trying while the server may come back";
}

TEST_F(StrongSwanEngineEndToEnd, WithoutCharonAConnectFailsSayingSo)
{
    // A path in the temporary directory with nothing listening on it stands for charon not
    // running.
    socketPath = dir.filePath(QStringLiteral("no-charon.vici"));
    restart();
    // Here the connect call itself fails, and no connecting status is ever announced.
    const auto outcome = finish(connectToFrankfurt());
    ASSERT_TRUE(outcome.errorAs<VPNError>());
    EXPECT_EQ(outcome.errorAs<VPNError>()->kind(), VPNError::vpnConnectionFailed);
    EXPECT_TRUE(outcome.errorAs<VPNError>()->errorDescription().startsWith(
        QStringLiteral("Failed to start VPN. Error attempting to connect. No IKEv2 service is running")))
        << outcome.errorAs<VPNError>()->what();
    EXPECT_EQ(engine->state->connectionState(), VPNConnectionState::disconnected());
    EXPECT_EQ(attempts, 0);
}
