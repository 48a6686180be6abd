// Times the catalogue's work on a cities reply of 1,000 and 10,000 entries: the reply's JSON
// decoding on its own, then conversion to locations with the code order (the catalogue
// service itself), the presentation order and the country groups. Medians of repeated runs.
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <cstdio>
#include <functional>
#include <memory>

#include "bench/support/BenchTiming.h"
#include "core/api/clients/servers/ServersRepository.h"
#include "core/model/CityRecords.h"
#include "core/servers/ServersCache.h"
#include "core/servers/ServerSortingService.h"
#include "core/servers/ServersService.h"

namespace {

constexpr int runs = 21;

struct Country
{
    const char *code;
    const char *name;
};

// Priority, EU and other countries, some with names outside ASCII.
constexpr Country countries[] = {
    {"USA", "United States"}, {"GBR", "United Kingdom"}, {"CAN", "Canada"},    {"CHE", "Switzerland"},
    {"DEU", "Germany"},       {"FRA", "France"},         {"NLD", "Netherlands"}, {"SWE", "Sweden"},
    {"ESP", "España"},        {"AUT", "Österreich"},     {"POL", "Poland"},    {"ITA", "Italy"},
    {"JPN", "Japan"},         {"NOR", "Norway"},         {"ARE", "UAE"},       {"SGP", "Singapore"},
    {"BRA", "Brasil"},        {"TUR", "Türkiye"},        {"AUS", "Australia"}, {"ISL", "Ísland"},
};

QByteArray citiesReply(int count)
{
    QRandomGenerator random(7);
    QJsonArray cities;
    for (int i = 0; i < count; ++i) {
        const Country &country = countries[random.bounded(int(std::size(countries)))];
        cities.append(QJsonObject{
            {QStringLiteral("api_gateways"),
             QJsonArray{QStringLiteral("gw-%1.varnhold.test").arg(i % 3), QStringLiteral("gw-%1.varnhold.test").arg((i + 1) % 3)}},
            {QStringLiteral("city"), QStringLiteral("Städtchen %1").arg(random.bounded(100000))},
            {QStringLiteral("code"), QStringLiteral("c%1").arg(random.bounded(1000000), 6, 10, QLatin1Char('0'))},
            {QStringLiteral("coordinates"), QJsonObject{{QStringLiteral("lat"), random.bounded(180.0) - 90},
                                                        {QStringLiteral("lon"), random.bounded(360.0) - 180}}},
            {QStringLiteral("country"), QString::fromUtf8(country.name)},
            {QStringLiteral("country_code"), QString::fromLatin1(country.code)},
            {QStringLiteral("private"), false}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("data"), cities}, {QStringLiteral("message"), QStringLiteral("Cities")}})
        .toJson(QJsonDocument::Compact);
}

// The repository's decoding: the strict reader's records, then the domain cities.
QList<City> decodeCities(const QByteArray &reply)
{
    const CitiesResponse decoded = decodeBody<CitiesResponse>(reply);
    QList<City> cities;
    cities.reserve(decoded.data.size());
    for (const CityDataResponse &entry : decoded.data)
        cities.append(entry.toModel());
    return cities;
}

class DecodedCities final : public ServersRepositoryProtocol
{
public:
    explicit DecodedCities(QList<City> cities) : m_cities(std::move(cities)) {}
    QCoro::Task<QList<City>> fetchCities() override
    {
        QList<City> cities = m_cities;  // co_return would move from the member
        co_return cities;
    }
    QCoro::Task<ConnectModel> connect(bool, ServerObjectPtr, LocationForConnect, CancellationToken) override
    {
        co_return ConnectModel{};
    }

private:
    QList<City> m_cities;
};

// `cleanUp` runs after each timed run, outside the time.
double medianMs(const std::function<void()> &work, const std::function<void()> &cleanUp = [] {})
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        times.append(millisecondsOf(work));
        cleanUp();
    }
    return median(times);
}

// Converts, orders by code, then orders and groups for presentation.
double catalogueMs(const QList<City> &cities)
{
    DecodedCities repository(cities);
    NoServersCache cache;
    const ServerSortingService sorting;
    std::unique_ptr<ServersService> service;
    QList<ServerObjectPtr> sorted;
    QList<ServerDropdownGroup> groups;
    return medianMs(
        [&] {
            service = std::make_unique<ServersService>(repository, cache);
            if (service->servers().size() != cities.size())
                qFatal("the catalogue did not take the decoded cities at once");
            sorted = sorting.sortServers(service->servers());
            groups = sorting.groupServersByCountry(service->servers());
        },
        [&] {  // the locations' teardown is not the catalogue's work
            groups.clear();
            sorted.clear();
            service.reset();
        });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    double last = 0;
    for (const int count : {1000, 10000}) {
        const QByteArray reply = citiesReply(count);
        const QList<City> cities = decodeCities(reply);
        QList<City> decoded;
        const double decodeMs = medianMs([&] { decoded = decodeCities(reply); }, [&] { decoded.clear(); });
        last = catalogueMs(cities);
        std::printf("%d cities (%.1f MB reply): decode %.2f ms, catalogue %.2f ms\n", count, reply.size() / 1e6,
                    decodeMs, last);
    }
    std::printf("catalogue ms: %.2f (budget 20)\n", last);
    return 0;
}
