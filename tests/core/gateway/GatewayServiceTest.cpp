/*
 * Tests GatewayService, which keeps the current gateway, the fetched list and the stored setting
 * in step. ListedGateways stands in for the repository and returns a preset list after an optional
 * pause on its own clock. The fixture builds services over a settings file, a fake VPN status
 * service and a default URL. Tests observe the current gateway, its base URL, what settings stored
 * and the signals caught by QSignalSpy. A parameterised suite covers how optimalBaseUrl matches a
 * server's gateways against the fetched list.
 */
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "core/gateway/GatewayRepository.h"
#include "core/gateway/GatewayService.h"
#include "core/settings/UserDefaultsStorage.h"
#include "tests/support/doubles/FakeVPNStatusService.h"
#include "tests/support/Harness.h"
#include "tests/support/ManualClock.h"
#include "tests/support/SettingsFile.h"

namespace {
// Used as the current gateway when nothing is stored or a fetch returns an empty list.
const QString defaultURL = QStringLiteral("https://default.example");

// Repository double whose answer is whatever list holds at call time. roundTrip sets the pause on
// its clock before answering.
class ListedGateways final : public GatewayRepositoryProtocol
{
public:
    QCoro::Task<QList<GatewayModel>> fetchGateways() override
    {
        // Only the last test sets a non-zero roundTrip, and there the answer waits until the test
        // advances this clock.
        co_await clock.sleep(roundTrip);
        QList<GatewayModel> answer = list;  // co_return would move from the member
        co_return answer;
    }
    QList<GatewayModel> list;
    ManualClock clock;
    std::chrono::milliseconds roundTrip{0};
};

// Builds models from bare names, in the given order.
QList<GatewayModel> gateways(const QStringList &names)
{
    QList<GatewayModel> list;
    for (const QString &name : names)
        list.append(GatewayModel{name});
    return list;
}

class GatewayServiceTest : public testing::Test
{
protected:
    // Each call builds a new service that reads settings as they are now, so a second service sees
    // what the first stored.
    std::unique_ptr<GatewayService> makeService()
    {
        return std::make_unique<GatewayService>(repository, settings, tunnel, defaultURL);
    }
    // Sets the list first because fetchGateways reads it when called. The ASSERT ends only this
    // helper on failure, not the calling test.
    void fetch(GatewayService &service, const QStringList &names)
    {
        repository.list = gateways(names);
        ASSERT_TRUE(awaitOutcome(service.fetchGateways()).ok());
    }

    SettingsFile settingsFile;
    // Bound to settingsFile's store, so settingsFile must stay declared above it.
    UserDefaultsStorage &settings = settingsFile.store();
    ListedGateways repository;
    FakeVPNStatusService tunnel;
};
} // namespace

TEST_F(GatewayServiceTest, StartsAtTheStoredGatewayElseTheDefaultOne)
{
    EXPECT_EQ(makeService()->baseURL(), defaultURL);
    settings.setCurrentGateway(GatewayModel{QStringLiteral("stored.example")});
    const auto service = makeService();
    EXPECT_EQ(service->currentGateway().name, "stored.example");
    EXPECT_EQ(service->baseURL(), "https://stored.example");
}

// Each fetch emits gatewaysFetched and currentGatewayChanged once, hence two of each after two
// fetches. The first name in the list becomes current and is stored. An empty list falls back to
// the default.
TEST_F(GatewayServiceTest, AFetchMakesTheFirstGatewayCurrentOrTheDefaultForAnEmptyList)
{
    const auto service = makeService();
    QSignalSpy changed(service.get(), &GatewayServiceProtocol::currentGatewayChanged);
    QSignalSpy fetched(service.get(), &GatewayServiceProtocol::gatewaysFetched);

    fetch(*service, {QStringLiteral("a.example"), QStringLiteral("b.example")});
    EXPECT_EQ(service->currentGateway().name, "a.example");
    EXPECT_EQ(settings.currentGateway(), GatewayModel{QStringLiteral("a.example")});

    fetch(*service, {});
    EXPECT_EQ(service->currentGateway().name, defaultURL);
    EXPECT_EQ(settings.currentGateway(), GatewayModel{defaultURL});
    EXPECT_EQ(changed.size(), 2);
    EXPECT_EQ(fetched.size(), 2);
}

TEST_F(GatewayServiceTest, ASetGatewayIsNormalisedPublishedAndStored)
{
    const auto service = makeService();
    QSignalSpy changed(service.get(), &GatewayServiceProtocol::currentGatewayChanged);
    service->setCurrentGateway(GatewayModel{QStringLiteral("h.example")});
    EXPECT_EQ(service->currentGateway().name, "https://h.example");
    EXPECT_EQ(settings.currentGateway(), GatewayModel{QStringLiteral("https://h.example")});
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(GatewayService::normalized(QStringLiteral("http://h")), "https://http://h");
}

// While the tunnel reports connecting, removal changes nothing. Once it is connected, each removal
// drops the current gateway and moves to the next one, and removing the last leaves the default
// with an empty list.
TEST_F(GatewayServiceTest, RemovalDropsTheFailedGatewayUnlessTheTunnelIsConnecting)
{
    const auto service = makeService();
    fetch(*service, {QStringLiteral("a.example"), QStringLiteral("b.example")});
    QSignalSpy changed(service.get(), &GatewayServiceProtocol::currentGatewayChanged);

    tunnel.report(NEVPNStatus::connecting);
    service->removeCurrentGatewayFromList();
    EXPECT_EQ(service->availableGateways().size(), 2);
    EXPECT_EQ(changed.size(), 0);

    tunnel.report(NEVPNStatus::connected);
    service->removeCurrentGatewayFromList();
    EXPECT_EQ(service->currentGateway().name, "b.example");
    service->removeCurrentGatewayFromList();
    EXPECT_EQ(service->currentGateway().name, defaultURL);
    EXPECT_TRUE(service->availableGateways().isEmpty());
    EXPECT_EQ(changed.size(), 2);
    // not persisted: a restart goes back to the fetched gateway until the next fetch
    EXPECT_EQ(settings.currentGateway(), GatewayModel{QStringLiteral("a.example")});
}

// listed is the fetched list, serverGateways is the server's gateway list (or none), and expected
// is the base URL optimalBaseUrl must return.
struct OptimalCase
{
    const char *name;
    QStringList listed;
    std::optional<QStringList> serverGateways;
    const char *expected;
};

class OptimalBaseUrl : public GatewayServiceTest, public testing::WithParamInterface<OptimalCase>
{
};

// Only the server's gateway list varies, and the other location fields are fixed.
TEST_P(OptimalBaseUrl, PicksTheBestListedGatewayOfTheLocation)
{
    const auto &[name, listed, serverGateways, expected] = GetParam();
    const auto service = makeService();
    fetch(*service, listed);
    const auto server = std::make_shared<ServerObject>(serverGateways, QStringLiteral("City"), ServerObject::Coordinate{},
                                                       QStringLiteral("Country"), QStringLiteral("cty"),
                                                       QStringLiteral("CTY"), false, false, false, false);
    EXPECT_EQ(service->optimalBaseUrl(server), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Gateways, OptimalBaseUrl,
    testing::Values(OptimalCase{"listOrderWins", {"a", "b"}, QStringList{"b", "a"}, "https://a"},
                    OptimalCase{"prefixIgnored", {"https://b", "a"}, QStringList{"a", "https://b"}, "https://b"},
                    OptimalCase{"noneListedTakesTheFirst", {"a"}, QStringList{"y", "x"}, "https://y"},
                    OptimalCase{"emptyListTakesTheFirst", {}, QStringList{"y", "x"}, "https://y"},
                    OptimalCase{"noGatewaysTakesTheCurrent", {"a"}, QStringList{}, "https://a"},
                    OptimalCase{"absentGatewaysTakesTheCurrent", {"a"}, std::nullopt, "https://a"}),
    [](const auto &info) { return std::string(info.param.name); });

// A null server means no location to match, so the current fetched gateway is used.
TEST_F(GatewayServiceTest, WithoutALocationTheCurrentGatewayServes)
{
    const auto service = makeService();
    fetch(*service, {QStringLiteral("a.example")});
    EXPECT_EQ(service->optimalBaseUrl(nullptr), "https://a.example");
}

// The service is destroyed while its fetch is still waiting on the one-second round trip. The task
// must still finish successfully but must not write the gateway to settings.
TEST_F(GatewayServiceTest, AListArrivingAfterTheServiceWentChangesNothing)
{
    auto service = makeService();
    repository.list = gateways({QStringLiteral("a.example")});
    repository.roundTrip = 1s;
    // RunningTasks keeps the fetch going after the service that started it is gone.
    RunningTasks tasks;
    const auto fetched = tasks.start(service->fetchGateways());
    service.reset();
    repository.clock.advance(1s);
    ASSERT_TRUE(waitUntil([&] { return fetched->finished; }));
    EXPECT_TRUE(fetched->ok());
    EXPECT_FALSE(settings.currentGateway()) << "the gone service stored its gateway";
}
