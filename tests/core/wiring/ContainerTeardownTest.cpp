#include <QCoreApplication>
#include <gtest/gtest.h>

#include "core/api/clients/profile/ProfileRepository.h"
#include "core/auth/AuthServiceProtocol.h"
#include "core/servers/ServersServiceProtocol.h"
#include "core/tokens/KeyChainStorageProtocol.h"
#include "core/vpn/VPNConnectionServiceProtocol.h"
#include "core/vpn/VPNStateServiceProtocol.h"
#include "tools/servicesim/modules/SimTokens.h"
#include "WiringFixture.h"

// The container torn down while an operation of its services still runs: the operation must end
// without touching a service of the gone container (AddressSanitizer shows any that do).
namespace {

// Lets posted work and finished replies run `turns` times, so the teardown lands at a different
// step of the operation for each count.
void turnEventLoop(int turns)
{
    for (int turn = 0; turn < turns; ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

class SignedInContainer : public WiringFixture
{
protected:
    void signIn()
    {
        const auto signedIn = finish(resolve<AuthServiceProtocol>()->handleAuthCallback(signInCallback()));
        ASSERT_TRUE(signedIn.ok()) << describeError(signedIn.error).toStdString();
        ASSERT_TRUE(resolve<AuthServiceProtocol>()->isAuthorized());
    }
    void connectToACity()
    {
        const auto servers = resolve<ServersServiceProtocol>();
        ASSERT_TRUE(waitUntil([&] { return !servers->servers().isEmpty(); })) << "no catalogue";
        ServerObjectPtr city;
        for (const ServerObjectPtr &server : servers->servers())
            if (!server->isPrivate() && !city)
                city = server;
        ASSERT_NE(city, nullptr);
        const auto connected =
            finish(resolve<VPNConnectionServiceProtocol>()->connect(city, false, LocationForConnect::city));
        ASSERT_TRUE(connected.ok()) << describeError(connected.error).toStdString();
        const auto vpnState = resolve<VPNStateServiceProtocol>();
        ASSERT_TRUE(waitUntil([&] { return vpnState->connectionState() == VPNConnectionState::connected(city); }));
    }
};

class ContainerTeardown : public SignedInContainer, public ::testing::WithParamInterface<int>
{
protected:
    // Tears the container down after this case's turns and waits for `outcome` to end.
    template <typename T>
    void tearDownAndAwait(const std::shared_ptr<Outcome<T>> &outcome)
    {
        turnEventLoop(GetParam());
        context.reset();
        EXPECT_TRUE(waitUntil([&] { return outcome->finished; })) << "the operation did not end";
        // whatever the operation left queued or sleeping runs now, on no services
        pumpEvents(400ms);
    }
};

TEST_P(ContainerTeardown, MidLogout)
{
    startContainer();
    signIn();
    // the test holds no service: the container alone owns them
    const auto loggingOut = start(resolve<AuthServiceProtocol>()->logout());
    tearDownAndAwait(loggingOut);
}

TEST_P(ContainerTeardown, MidDisconnect)
{
    startContainer();
    signIn();
    connectToACity();
    const auto disconnecting =
        start(resolve<VPNConnectionServiceProtocol>()->disconnect(DisconnectReason::disconnect(false)));
    tearDownAndAwait(disconnecting);
}

TEST_P(ContainerTeardown, MidSignIn)
{
    startContainer();
    // the account state the sign-in sets off fails
    sim->setFault(QStringLiteral("/v1/state"), FaultPlan{.status = 500});
    const auto signingIn = start(resolve<AuthServiceProtocol>()->handleAuthCallback(signInCallback()));
    tearDownAndAwait(signingIn);
}

TEST_P(ContainerTeardown, MidTokenReadOfAnEmptyKeychain)
{
    startContainer();
    // no tokens stored: the read waits between attempts
    const auto reading = start(resolve<KeyChainStorageProtocol>()->getTokenDataModel());
    tearDownAndAwait(reading);
}

TEST_P(ContainerTeardown, MidTokenRefresh)
{
    startContainer();
    ASSERT_TRUE(awaitOutcome(resolve<KeyChainStorageProtocol>()->saveTokenDataModel(signedInTokens())).ok());
    SimTokens::of(*sim).expireAccessTokens();
    // refused for its expired token, the request waits for the interceptor's refresh
    const auto fetching = start(resolve<ProfileRepositoryProtocol>()->fetchState());
    ASSERT_TRUE(waitUntil([&] { return !sim->requests(QStringLiteral("/v1/state")).isEmpty(); }));
    tearDownAndAwait(fetching);
}

INSTANTIATE_TEST_SUITE_P(AfterTurns, ContainerTeardown, ::testing::Values(0, 1, 2, 3, 5, 8, 13, 21, 40),
                         ::testing::PrintToStringParamName());

TEST_F(SignedInContainer, TornDownWhileTheLogoutRequestIsUnanswered)
{
    startContainer();
    signIn();
    sim->setFault(QStringLiteral("/v1/logout"), FaultPlan{FaultPlan::Action::NeverAnswer});
    const auto loggingOut = start(resolve<AuthServiceProtocol>()->logout());
    ASSERT_TRUE(waitUntil([&] { return !sim->requests(QStringLiteral("/v1/logout")).isEmpty(); }));

    context.reset();

    EXPECT_TRUE(waitUntil([&] { return loggingOut->finished; })) << "the logout did not end";
}

} // namespace
