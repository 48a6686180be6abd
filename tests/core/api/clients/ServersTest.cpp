/*
 * Checks the servers repository's connect and cities calls against the simulated service. It
 * covers the JSON body built from the fastest flag, the chosen server and the city-or-country
 * choice, and routing through the gateway service's optimal URL. It also covers service refusals,
 * cancellation, keychain failures and reply decoding. The cities test checks the catalogue's shape
 * against the service's gateway list.
 */
#include <QJsonDocument>
#include <QSet>
#include <gtest/gtest.h>

#include "ClientsFixture.h"
#include "core/api/clients/servers/ServersAPIService.h"
#include "core/api/clients/servers/ServersRepository.h"
#include "core/model/APIError.h"
#include "tests/support/Harness.h"
#include "tools/servicesim/modules/SimKnobs.h"

namespace {

class ServersTest : public ClientsFixture
{
public:
    void SetUp() override
    {
        ClientsFixture::SetUp();
        api = std::make_unique<ServersAPIService>(newSession(), gateway);
        repository = std::make_unique<ServersRepository>(*api, keychain);
    }
    // A fixed server with city code dxb and country code ARE, used as the connect target.
    static ServerObjectPtr dubai()
    {
        return std::make_shared<ServerObject>(QStringList{QStringLiteral("h1")}, QStringLiteral("Dubai"),
                                              ServerObject::Coordinate{25.2048, 55.2708}, QStringLiteral("UAE"),
                                              QStringLiteral("dxb"), QStringLiteral("ARE"), false, false, false, false);
    }
    std::unique_ptr<ServersAPIService> api;
    std::unique_ptr<ServersRepository> repository;
};

const QString connectPath = QStringLiteral("/v1/connect");

struct ConnectCase
{
    const char *name;
    bool isFastest;
    bool withLocation;
    // Chooses whether the server's city code or its country code is sent; the other stays empty.
    LocationForConnect connectTo;
    const char *body;
    // The city code the service is expected to assign, which is also the prefix of the returned
    // server domain.
    const char *assignedCity;
};

class ConnectBodies : public ServersTest, public testing::WithParamInterface<ConnectCase>
{
};

} // namespace

TEST_P(ConnectBodies, SendBothCodesAndTheFlagThroughTheBestGateway)
{
    const ConnectCase &c = GetParam();
    // The optimal URL points at gateway 2 while base stays at 0, so the request's gateway proves
    // the optimal URL was used.
    gateway.optimal = gatewayBase(2);
    // Without a location the server is null, and the gateway is asked with that null pointer.
    const ServerObjectPtr server = c.withLocation ? dubai() : nullptr;
    const auto outcome = awaitOutcome(repository->connect(c.isFastest, server, c.connectTo));
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.value->cityCode, QLatin1String(c.assignedCity));
    EXPECT_FALSE(outcome.value->password.isEmpty());
    EXPECT_TRUE(outcome.value->serverDomain.startsWith(QLatin1String(c.assignedCity)));

    EXPECT_EQ(gateway.optimalAskedFor, server.get());
    const SimRequest request = onlyRequest(connectPath);
    EXPECT_EQ(request.gateway, 2);
    EXPECT_EQ(bodyObject(request), QJsonDocument::fromJson(c.body).object());
    EXPECT_EQ(request.header("Authorization"), "Bearer " + tokens.accessToken.toUtf8());
}

// Without a server both codes are empty whatever connectTo says, and the service assigns fra. With
// a server, only the code named by connectTo is sent, even when fastest is set.
INSTANTIATE_TEST_SUITE_P(
    Servers, ConnectBodies,
    testing::Values(
        ConnectCase{"city", false, true, LocationForConnect::city,
                    R"({"is_fastest":false,"city_code":"dxb","country_code":""})", "dxb"},
        ConnectCase{"country", false, true, LocationForConnect::country,
                    R"({"is_fastest":false,"city_code":"","country_code":"ARE"})", "dxb"},
        ConnectCase{"fastest", true, false, LocationForConnect::city,
                    R"({"is_fastest":true,"city_code":"","country_code":""})", "fra"},
        ConnectCase{"noLocationNotFastest", false, false, LocationForConnect::country,
                    R"({"is_fastest":false,"city_code":"","country_code":""})", "fra"},
        ConnectCase{"fastestWithLocation", true, true, LocationForConnect::city,
                    R"({"is_fastest":true,"city_code":"dxb","country_code":""})", "dxb"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ServersTest, ServiceRefusalsArriveAsTheirErrorCodes)
{
    // This state knob makes the service refuse connects with its connection-limit error code.
    sim->state().insert(SimKnobs::connectionLimitReached, true);
    const auto limited = awaitOutcome(repository->connect(false, dubai(), LocationForConnect::city));
    ASSERT_TRUE(limited.errorAs<APIError>());
    EXPECT_EQ(limited.errorAs<APIError>()->code(), APIError::ErrorCode::connectionLimitReached);

    sim->state().remove(SimKnobs::connectionLimitReached);
    // With no optimal URL set, the connect goes to base, gateway 0, which this knob marks
    // unavailable.
    sim->state().insert(SimKnobs::unavailableGateways, QVariantList{0});
    const auto unavailable = awaitOutcome(repository->connect(false, dubai(), LocationForConnect::city));
    ASSERT_TRUE(unavailable.errorAs<APIError>());
    EXPECT_EQ(unavailable.errorAs<APIError>()->code(), APIError::ErrorCode::serverNotAvailable);
}

TEST_F(ServersTest, TheCallersTokenAbortsAConnectAsACancellation)
{
    sim->setFault(connectPath, FaultPlan{.action = FaultPlan::Action::NeverAnswer});
    CancellationToken token;
    // The caller's token is passed to connect, and the service never answers, so only cancelling
    // can end the call.
    auto pending = repository->connect(true, nullptr, LocationForConnect::city, token);
    ASSERT_TRUE(waitUntil([&] { return !sim->requests(connectPath).isEmpty(); }));
    token.cancel();
    // The two-second limit keeps the test from hanging if cancellation fails to end the call.
    const auto outcome = awaitOutcome(std::move(pending), 2s);
    ASSERT_TRUE(outcome.errorAs<HTTPClientError>());
    EXPECT_EQ(outcome.errorAs<HTTPClientError>()->kind(), HTTPClientError::Kind::explicitlyCancelled);
    EXPECT_EQ(interceptor->retriesAsked, 0);
}

TEST_F(ServersTest, KeychainErrorSendsNoConnectButMissingTokensStillDo)
{
    // A failing keychain read stops the connect before any request is made.
    keychain.failReads = true;
    EXPECT_TRUE(awaitOutcome(repository->connect(true, nullptr, LocationForConnect::city)).errorAs<KeychainError>());
    EXPECT_TRUE(sim->requests(connectPath).isEmpty());

    keychain.failReads = false;
    // With no stored tokens the connect is still sent without a bearer, and the service refuses
    // it.
    keychain.tokens.reset();
    interceptor->accessToken.clear();
    EXPECT_TRUE(awaitOutcome(repository->connect(true, nullptr, LocationForConnect::city)).errorAs<APIError>());
    EXPECT_FALSE(onlyRequest(connectPath).hasHeader("Authorization"));
}

TEST_F(ServersTest, ConnectReplyWithoutMessageFailsToDecodeButCitiesReplyDoesNot)
{
    // This body lacks the top-level message, which connect replies must have but cities replies
    // need not.
    sim->setFault(connectPath, FaultPlan{.body = QByteArray(R"({"data":{"city":"Dubai","city_code":"dxb","password":"p",)"
                                                            R"("server_domain":"d","username":"u","server_ip":"192.0.2.1"}})")});
    const auto connect = awaitOutcome(repository->connect(true, nullptr, LocationForConnect::city));
    ASSERT_TRUE(connect.errorAs<HTTPClientError>());
    EXPECT_EQ(connect.errorAs<HTTPClientError>()->kind(), HTTPClientError::Kind::responseSerializationFailed);

    // An empty data list decodes to an empty city list.
    sim->setFault(QStringLiteral("/v1/cities"), FaultPlan{.body = QByteArray(R"({"data":[]})")});
    const auto cities = awaitOutcome(repository->fetchCities());
    ASSERT_TRUE(cities.ok());
    EXPECT_TRUE(cities.value->isEmpty());
}

TEST_F(ServersTest, CatalogueCoversTheWorldThroughTheServicesGateways)
{
    const auto outcome = awaitOutcome(repository->fetchCities());
    ASSERT_TRUE(outcome.ok());
    const QList<City> &cities = *outcome.value;
    QSet<QString> countries;
    QSet<QString> codes;
    QSet<QString> gateways;
    // The authorities of all the service's gateways; every city's gateway names must come from
    // this set.
    for (int i = 0; i < sim->gatewayCount(); ++i)
        gateways.insert(sim->gatewayUrl(i).authority());
    for (const City &city : cities) {
        countries.insert(city.countryCode);
        codes.insert(city.code);
        EXPECT_EQ(city.countryCode.size(), 3) << city.city.toStdString();
        EXPECT_TRUE(qAbs(city.coordinates.lat) <= 90 && qAbs(city.coordinates.lon) <= 180);
        ASSERT_TRUE(city.apiGateways.has_value());
        EXPECT_GE(city.apiGateways->size(), 2);
        for (const QString &name : *city.apiGateways)
            EXPECT_TRUE(gateways.contains(name)) << name.toStdString();
    }
    EXPECT_GE(cities.size(), 60);
    EXPECT_GE(countries.size(), 30);
    // Equal sizes mean that no two cities share a code.
    EXPECT_EQ(codes.size(), cities.size());
    EXPECT_TRUE(countries.contains(QStringLiteral("ARE")));
    const auto dubaiEntry = std::find_if(cities.cbegin(), cities.cend(), [](const City &c) { return c.code == QLatin1String("dxb"); });
    ASSERT_NE(dubaiEntry, cities.cend());
    EXPECT_DOUBLE_EQ(dubaiEntry->coordinates.lat, 25.2048);
}
