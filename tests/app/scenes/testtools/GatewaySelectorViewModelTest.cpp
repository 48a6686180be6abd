/*
 * Tests the gateway picker's view model against a container whose gateway service talks to the
 * local simulated service, and also tests a table of host-extraction cases. Each fixture test
 * builds a picker over the resolved gateway service and drives it with handleOnAppear,
 * selectDataCenter or fetchGateways. It then checks the picker's output (rows, marked host,
 * loading and empty-state flags) and the service's current gateway. Fetch tests wait for the
 * output's isLoading flag to clear and count the requests the simulator saw on the gateways path.
 * Some tests first set a simulator fault so the fetch fails, returns an empty list or answers
 * late.
 */
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "app/scenes/testtools/GatewaySelectorViewModel.h"
#include "core/gateway/GatewayServiceProtocol.h"
#include "core/links/LinksServiceProtocol.h"
#include "core/settings/UserDefaultsStorageProtocol.h"
#include "tests/core/wiring/WiringFixture.h"
#include "tests/support/LogCapture.h"

using namespace Qt::StringLiterals;

namespace {

// A host in the built-in data-centre list. Tests set it bare, and selecting it stores it with an
// https prefix, so expectations compare against both forms.
const QString paris = u"gw-paris.varnhold.example"_s;

// The picker on the real container's gateway service, which fetches from the local service.
// The local service's gateways all run on one host and differ by port alone.
class GatewaySelectorTest : public WiringFixture
{
protected:
    void SetUp() override
    {
        // The base setup runs before startContainer, and resolve needs a started container, so
        // these three steps keep this order.
        WiringFixture::SetUp();
        startContainer();
        gateways = resolve<GatewayServiceProtocol>();
    }
    void TearDown() override
    {
        // Releases the fixture's share of the service before the base teardown runs.
        gateways.reset();
        WiringFixture::TearDown();
    }
    std::unique_ptr<GatewaySelectorViewModel> makePicker()
    {
        // Each call makes a new picker on the same shared service, so a later picker starts from
        // whatever state an earlier one left in the service.
        return std::make_unique<GatewaySelectorViewModel>(gateways, resolve<LinksServiceProtocol>());
    }
    // The local service's gateways as it lists them: "localhost:<port>".
    QStringList served() const
    {
        QStringList hosts;
        // authority() keeps the port, so each entry reads host:port, the same form the picker
        // lists for fetched hosts.
        for (const QUrl &url : sim->gatewayUrls())
            hosts.append(url.authority());
        return hosts;
    }
    static QStringList hostnames(const GatewaySelectorViewModel &picker)
    {
        QStringList hosts;
        // Reads the picker's data-centre list rather than its output rows, so tests compare bare
        // hostnames in list order.
        for (const DataCenterInfo &dataCenter : picker.dataCenters())
            hosts.append(dataCenter.hostname);
        return hosts;
    }
    static QStringList builtInHosts()
    {
        QStringList hosts;
        // The static list the picker shows when the service has no fetched gateways.
        for (const DataCenterInfo &dataCenter : DataCenterInfo::getAllDataCenters())
            hosts.append(dataCenter.hostname);
        return hosts;
    }
    bool fetchEnded(GatewaySelectorViewModel &picker)
    {
        // Polls for up to 15 seconds and returns false if isLoading never clears, so callers can
        // ASSERT on the result and stop early.
        return waitUntil([&] { return !picker.output().isLoading; }, 15s);
    }
    // Counts the requests the simulator recorded on the gateways path.
    int fetches() const { return int(sim->requests("/v1/api-gateways").size()); }

    std::shared_ptr<GatewayServiceProtocol> gateways;
};

TEST_F(GatewaySelectorTest, WithoutAFetchedListItShowsTheBuiltInDataCentresAtOnce)
{
    // Set without a scheme, yet the picker still marks paris as the selected host.
    gateways->setCurrentGateway(GatewayModel{paris});
    const auto picker = makePicker();
    // With no fetched list, appearing shows the built-in rows at once and starts no fetch.
    picker->handleOnAppear();

    EXPECT_EQ(hostnames(*picker), builtInHosts());
    EXPECT_EQ(picker->output().selectedGateway, paris);
    EXPECT_FALSE(picker->output().isLoading);
    EXPECT_FALSE(picker->output().showsEmptyState);
    // Gives any queued fetch 100 ms to reach the simulator before the count is taken.
    pumpEvents(100ms);
    EXPECT_EQ(fetches(), 0) << "a list to show needs no fetch";

    // Rows follow the built-in list's order, so the index of paris in that list finds its row.
    const DataCenterRow &row = picker->output().dataCenters.at(builtInHosts().indexOf(paris));
    EXPECT_EQ(row.title, u"Paris, France"_s);
    EXPECT_EQ(row.badge, u"Fr"_s);
    EXPECT_EQ(picker->output().dataCenters.first().badge, u"US"_s);
    EXPECT_EQ(picker->output().dataCenters.at(builtInHosts().indexOf(u"gw-dusseldorf.varnhold.example"_s)).badge,
              u"Ge"_s);
}

TEST_F(GatewaySelectorTest, ACurrentGatewayNamingNoListedHostMarksNoRow)
{
    // the default gateway is the local service's, which the built-in list does not have
    const auto picker = makePicker();
    // With no gateway set, the current one is the first served localhost host, which no built-in
    // row carries.
    EXPECT_EQ(picker->output().selectedGateway, served().first());
    EXPECT_FALSE(builtInHosts().contains(picker->output().selectedGateway));
}

// After a refresh the service uses the first fetched gateway: the mark moves there rather than
// staying on a gateway no longer in use.
TEST_F(GatewaySelectorTest, AFetchReplacesTheRowsAndMarksTheGatewayNowCurrent)
{
    const auto picker = makePicker();
    // Marks paris first so the test can show the mark moving off it after the fetch.
    picker->selectDataCenter(paris);
    // Captured before the fetch so any line it printed would be seen; a successful fetch prints
    // none.
    LogCapture console("varnhold.testtools");

    picker->fetchGateways();
    // isLoading is already true when fetchGateways returns, before the answer arrives.
    EXPECT_TRUE(picker->output().isLoading);
    ASSERT_TRUE(fetchEnded(*picker));

    EXPECT_EQ(hostnames(*picker), served());
    EXPECT_EQ(gateways->currentGateway().name, served().first());
    EXPECT_EQ(picker->output().selectedGateway, served().first());
    // Fetched hosts match no built-in city, so their titles read "Unknown, Unknown".
    EXPECT_EQ(picker->output().dataCenters.first().title, u"Unknown, Unknown"_s);
    EXPECT_TRUE(console.lines().isEmpty());
}

TEST_F(GatewaySelectorTest, AFailedFetchKeepsTheRowsAndPrintsWhy)
{
    const auto picker = makePicker();
    picker->selectDataCenter(paris);
    // Every gateways request now answers with status 503.
    sim->setFault("/v1/api-gateways", FaultPlan{.status = 503});
    LogCapture console("varnhold.testtools");

    picker->fetchGateways();
    ASSERT_TRUE(fetchEnded(*picker));

    EXPECT_EQ(hostnames(*picker), builtInHosts());
    EXPECT_EQ(picker->output().selectedGateway, paris);
    // The earlier selection stays stored, with its https prefix, after the failed fetch.
    EXPECT_EQ(gateways->currentGateway().name, u"https://"_s + paris);
    ASSERT_EQ(console.lines().size(), 1);
    // Prints the actual line when the prefix check does not hold.
    EXPECT_TRUE(console.lines().first().startsWith(u"Failed to fetch gateways: "_s)) << console.lines().first().toStdString();
}

TEST_F(GatewaySelectorTest, AnEmptyFetchKeepsTheRowsAndMarksTheDefaultGateway)
{
    const auto picker = makePicker();
    picker->selectDataCenter(paris);
    // A successful answer whose data array is empty.
    sim->setFault("/v1/api-gateways", FaultPlan{.body = QByteArray(R"({"data":[],"message":"ok"})")});

    picker->fetchGateways();
    ASSERT_TRUE(fetchEnded(*picker));

    EXPECT_EQ(hostnames(*picker), builtInHosts());
    // An empty answer sets the service back to its default URL. The rows stay built-in, and the
    // mark moves to the first served host.
    EXPECT_EQ(gateways->currentGateway().name, gateways->defaultGatewayURL());
    EXPECT_EQ(picker->output().selectedGateway, served().first());
    // There is no empty-state panel because built-in rows are still shown.
    EXPECT_FALSE(picker->output().showsEmptyState);
}

TEST_F(GatewaySelectorTest, SelectingMakesTheHostTheCurrentGatewayWithItsPrefix)
{
    const auto picker = makePicker();
    // Counts change signals, to show that selecting the already-marked host still emits.
    QSignalSpy changed(gateways.get(), &GatewayServiceProtocol::currentGatewayChanged);
    picker->selectDataCenter(paris);
    picker->selectDataCenter(paris);

    EXPECT_EQ(picker->output().selectedGateway, paris);
    EXPECT_EQ(gateways->currentGateway().name, u"https://"_s + paris);
    EXPECT_EQ(gateways->baseURL(), u"https://"_s + paris);
    // The selection is also written to user defaults, with the prefix.
    EXPECT_EQ(resolve<UserDefaultsStorageProtocol>()->currentGateway(), GatewayModel{u"https://"_s + paris});
    EXPECT_EQ(changed.size(), 2) << "selecting the marked row sets it again";

    // a new presentation starts from the service's state
    EXPECT_EQ(makePicker()->output().selectedGateway, paris);
}

TEST_F(GatewaySelectorTest, APickerClosedDuringAFetchIsLeftAloneWhileTheServiceTakesTheList)
{
    // Delays each gateways answer by 300 ms so the picker can be destroyed while its request is in
    // flight.
    sim->setFault("/v1/api-gateways", FaultPlan{.delay = 300ms});
    auto picker = makePicker();
    picker->fetchGateways();
    // Waits until the request has reached the simulator, so the reset below happens mid-flight.
    ASSERT_TRUE(waitUntil([&] { return fetches() == 1; }));
    picker.reset();

    // With no picker alive, the service still stores the list once the delayed answer arrives.
    ASSERT_TRUE(waitUntil([&] { return !gateways->availableGateways().isEmpty(); }));
    EXPECT_EQ(gateways->currentGateway().name, served().first());
    // the next presentation lists what the service fetched
    EXPECT_EQ(hostnames(*makePicker()), served());
}

// One row of the host-extraction table: a case name used as the test-name suffix, the input text
// and the expected host.
struct HostCase
{
    const char *name;
    const char *text;
    const char *expected;
};

class ExtractHostname : public testing::TestWithParam<HostCase>
{};

TEST_P(ExtractHostname, KeepsTheHostAndAnExplicitPort)
{
    // Passes https as the prefix. The httpUrl case shows that an http scheme is stripped as well.
    EXPECT_EQ(GatewaySelectorViewModel::extractHostname(QString::fromUtf8(GetParam().text), u"https://"_s),
              QString::fromUtf8(GetParam().expected));
}

// Paths are dropped and explicit ports are kept. Input that is only a scheme, only slashes or
// empty gives an empty host.
INSTANTIATE_TEST_SUITE_P(TestTools, ExtractHostname, testing::Values(
    HostCase{"httpsUrl", "https://gw-paris.varnhold.example", "gw-paris.varnhold.example"},
    HostCase{"withPath", "https://gw-paris.varnhold.example/v1/state", "gw-paris.varnhold.example"},
    HostCase{"withPort", "https://localhost:4431", "localhost:4431"},
    HostCase{"httpUrl", "http://gw.example/x", "gw.example"},
    HostCase{"bareHost", "gw-paris.varnhold.example", "gw-paris.varnhold.example"},
    HostCase{"bareHostWithPort", "localhost:4431", "localhost:4431"},
    HostCase{"bareHostWithPath", "gw.example/v1", "gw.example"},
    HostCase{"prefixOnly", "https://", ""},
    HostCase{"slashes", "///", ""},
    HostCase{"empty", "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
