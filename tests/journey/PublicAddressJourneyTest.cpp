#include "UserJourneys.h"
#include "platform/systemvpn/SimulatedSystemVPN.h"
#include "tools/servicesim/modules/SimKnobs.h"

// The address a user sees follows the tunnel as the internet sees it: every connect shows its
// location's exit address, also after a disconnect and for another city.
class PublicAddressJourney : public UserJourneys
{
protected:
    void SetUp() override
    {
        UserJourneys::SetUp();
        // the local service sees the client's simulated tunnel, as the run command sets it up
        sim->state().insert(SimKnobs::tunnelStateFile,
                            SimulatedSystemVPN::stateFileIn(platform().systemVPNStateFolder()));
    }

    int addressRequests() const { return int(sim->requests(QStringLiteral("/v1/my-ip")).size()); }
};

TEST_F(PublicAddressJourney, ConnectDisconnectAndConnectToAnotherCityShowTheRightAddressEachTime)
{
    startClient();
    step(QStringLiteral("sign-in"));
    ASSERT_NO_FATAL_FAILURE(signInThroughTheBrowser());
    const QString connectTitle = textOf(QStringLiteral("mainButtonTitle"));

    step(QStringLiteral("connect-frankfurt"));
    ASSERT_TRUE(pickFromSearch(QStringLiteral("Frankfurt"), QStringLiteral("fra")));
    ASSERT_TRUE(waitFor(
        [&] { return showsConnectedTo(QStringLiteral("Frankfurt")) && textOf(QStringLiteral("statusIP")) == "203.0.113.14"; },
        "Frankfurt with its exit address"));

    step(QStringLiteral("disconnected"));
    const int asked = addressRequests();
    ASSERT_TRUE(click(QStringLiteral("mainButton")));
    ASSERT_TRUE(waitFor(
        [&] { return textOf(QStringLiteral("mainButtonTitle")) == connectTitle && textOf(QStringLiteral("statusIP")).isEmpty(); },
        "the main button to offer a connect and no address"));
    // the client learns the address it has without a tunnel
    ASSERT_TRUE(waitFor([&] { return addressRequests() > asked; }, "the address asked for without a tunnel"));

    step(QStringLiteral("connect-lisbon"));
    ASSERT_TRUE(pickFromSearch(QStringLiteral("Lisbon"), QStringLiteral("lis")));
    ASSERT_TRUE(waitFor(
        [&] { return showsConnectedTo(QStringLiteral("Lisbon")) && textOf(QStringLiteral("statusIP")) == "203.0.113.33"; },
        "Lisbon with its exit address"));
}
