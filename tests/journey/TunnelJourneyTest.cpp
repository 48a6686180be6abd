/*
 * Runs the connect journey over a real IKEv2 tunnel between the two charon processes of a
 * CharonPair and proves it with a TCP echo. SetUp makes the pair before anything else and skips
 * the test before the fixture starts if the machine cannot make one; m_started then tells TearDown
 * whether the fixture's own teardown has to run. The test connects through search, sends a payload
 * through the tunnel, disconnects and checks that the payload no longer passes.
 */
#include <iostream>

#include "UserJourneys.h"
#include "tests/platform/strongswan/endtoend/CharonPair.h"
#include "tests/platform/strongswan/endtoend/TcpEcho.h"

namespace {

// The connect journey on a real tunnel: the run configuration picks our strongSwan backend and
// points it at the client charon of a pair in namespaces of their own; the local service sends
// the client to the pair's responder. Skipped where the machine cannot make the pair.
class TunnelJourney : public UserJourneys
{
protected:
    void SetUp() override
    {
        // runConfigurationValues reads m_pair->clientSocket(), so the pair has to exist before the
        // fixture is set up.
        m_pair = CharonPair::forTheLocalService();
        if (!m_pair->skipReason().isEmpty())
            GTEST_SKIP() << "no real IKEv2 tunnel on this machine: " << m_pair->skipReason().toStdString();
        ASSERT_TRUE(m_pair->isReady()) << m_pair->error().toStdString();
        UserJourneys::SetUp();
        // Set only after the fixture's SetUp returns; a failed assertion on the pair leaves it
        // false, and TearDown then skips the fixture's teardown.
        m_started = true;
        m_pair->serve(*sim);
    }

    void TearDown() override
    {
        // The charon logs are printed only for a failed test and only when the pair came up.
        if (HasFailure() && m_pair && m_pair->isReady())
            std::cerr << m_pair->logs().toStdString() << std::endl;
        if (m_started)
            UserJourneys::TearDown();
        // The pair is dropped after the fixture's teardown, so the client is gone before its
        // charons are.
        m_pair.reset();
    }

    QJsonObject runConfigurationValues() const override
    {
        QJsonObject values = UserJourneys::runConfigurationValues();
        values.insert(QStringLiteral("SYSTEM_VPN_BACKEND"), QStringLiteral("strongswan"));
        values.insert(QStringLiteral("STRONGSWAN_VICI_SOCKET"), m_pair->clientSocket());
        return values;
    }

    std::unique_ptr<CharonPair> m_pair;
    bool m_started = false;
};

} // namespace

TEST_F(TunnelJourney, ConnectFromTheListCarriesTrafficAndDisconnects)
{
    // The echo listens inside the responder's namespace on its inner address, which the client
    // namespace can reach only through the tunnel.
    const TcpEcho echo(m_pair->responderNamespace(), QHostAddress(m_pair->responderInnerAddress()));
    ASSERT_TRUE(echo.isListening());
    // 32 KiB, so the payload is more than one small packet.
    const QByteArray payload(32 * 1024, 'v');

    startClient();
    step(QStringLiteral("sign-in"));
    ASSERT_NO_FATAL_FAILURE(signInThroughTheBrowser());
    const QString connectTitle = textOf(QStringLiteral("mainButtonTitle"));

    step(QStringLiteral("search-and-connect"));
    const QString city = QStringLiteral("Frankfurt");
    ASSERT_TRUE(pickFromSearch(city, QStringLiteral("fra")));
    ASSERT_TRUE(waitFor([&] { return showsConnectedTo(city); }, "the panel and the status line to name Frankfurt", 30s));
    // Sent from the client's namespace with a 5 second limit; an empty result means nothing came
    // back.
    const auto trip = echo.roundTrip(m_pair->clientNamespace(), payload, 5s);
    ASSERT_TRUE(trip) << "the echo passes through the tunnel";
    EXPECT_EQ(trip->echoed, payload);

    step(QStringLiteral("disconnected"));
    const QString country = textOf(QStringLiteral("summaryCountry"));
    ASSERT_FALSE(country.isEmpty());
    ASSERT_TRUE(click(QStringLiteral("mainButton")));
    ASSERT_TRUE(waitFor(
        [&] {
            // Both conditions are needed: the status line no longer names the country, and the
            // main button offers a connect again.
            return !textOf(QStringLiteral("statusServer")).contains(country)
                   && textOf(QStringLiteral("mainButtonTitle")) == connectTitle;
        },
        "the status line to leave Frankfurt's country and the main button to offer a connect again", 30s));
    EXPECT_TRUE(echo.stopsPassing(m_pair->clientNamespace(), payload)) << "the tunnel is gone";
}
