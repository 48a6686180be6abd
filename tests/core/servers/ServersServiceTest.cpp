/*
 * Tests ServersService with FakeServersRepository and a ServersCache kept in a temporary home. A
 * new service publishes the cached list at once and then fetches. When the answer arrives, the
 * service sorts it by city code; it saves and publishes the result only if it differs from the
 * list it holds, and it keeps both list and file when the fetch fails. seedCache lets a first
 * service write the cache file, which later services in the same test read. Parameterised suites
 * check that changes to gateways, country code or the private flag count as changes, and that
 * unusable cache files are ignored and then overwritten. The ServersCache tests cover the no-cache
 * fallback and clearing.
 */
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

#include "core/servers/ServersCache.h"
#include "core/servers/ServersService.h"
#include "FakeServersRepository.h"
#include "tests/support/Harness.h"

namespace {

// Country is "Country " plus the name, and the country code is "CC" plus the code's first
// character, so "ber" gives "CCb". Coordinates are fixed at 10.5, -20.25.
City city(const QString &code, const QString &name,
          std::optional<QStringList> gateways = QStringList{QStringLiteral("gw1.example")})
{
    return City{gateways, name, code, Coordinates{10.5, -20.25}, QStringLiteral("Country ") + name,
                QStringLiteral("CC") + code.left(1), false};
}

QStringList codesOf(const QList<ServerObjectPtr> &servers)
{
    QStringList codes;
    for (const ServerObjectPtr &server : servers)
        codes.append(server->cityCode());
    return codes;
}

class ServersServiceTest : public testing::Test
{
protected:
    std::unique_ptr<ServersService> createService()
    {
        // Each call builds a new service over the same repository and cache. It therefore starts
        // from whatever file earlier services in the test wrote, and every instance adds one to
        // answeredFetches.
        return std::make_unique<ServersService>(repository, *cache);
    }
    void writeCacheFile(const QByteArray &bytes)
    {
        QFile file(cache->filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray cacheFile() const
    {
        QFile file(cache->filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Fills the cache file through a first run with `cities` from the API.
    void seedCache(const QList<City> &cities)
    {
        repository.cities = cities;
        const auto first = createService();
        // Waits until the fetched list is published, judged by its size. By then the service has
        // saved it, so the file must exist.
        ASSERT_TRUE(waitUntil([&] { return first->servers().size() == cities.size(); }));
        ASSERT_TRUE(QFile::exists(cache->filePath()));
    }

    TempHome home;
    // The cache lives under a "caches" path in home. It is declared after home so that folder is
    // already set up.
    std::unique_ptr<ServersCache> cache = std::make_unique<ServersCache>(home.file(QStringLiteral("caches")));
    FakeServersRepository repository;
};

} // namespace

TEST_F(ServersServiceTest, PublishesTheAPIListOrderedByCityCodeAndCachesIt)
{
    repository.cities = {city(QStringLiteral("lon"), QStringLiteral("London")),
                         city(QStringLiteral("ams"), QStringLiteral("Amsterdam")),
                         city(QStringLiteral("lon"), QStringLiteral("London East")),
                         city(QStringLiteral("Zrh"), QStringLiteral("Zurich"))};
    const auto service = createService();
    // The list is non-empty only after the fetch is handled, because nothing is cached yet.
    ASSERT_TRUE(waitUntil([&] { return !service->servers().isEmpty(); }));
    // code point order puts upper case first; equal codes keep the API's order
    EXPECT_EQ(codesOf(service->servers()), QStringList({"Zrh", "ams", "lon", "lon"}));
    EXPECT_EQ(service->serverObject(QStringLiteral("lon"))->city(), QStringLiteral("London"));
    EXPECT_EQ(service->serverObject(QStringLiteral("LON")), nullptr);
    EXPECT_EQ(service->serverObject(QStringLiteral("zrh")), nullptr);

    const QJsonArray stored = QJsonDocument::fromJson(cacheFile()).array();
    ASSERT_EQ(stored.size(), 4);
    const QJsonObject first = stored.at(0).toObject();
    EXPECT_EQ(first.value("cityCode").toString(), QStringLiteral("Zrh"));
    // The file stores coordinates as a nested object with latitude and longitude.
    EXPECT_EQ(first.value("coordinates").toObject().value("latitude").toDouble(), 10.5);
    EXPECT_EQ(first.value("coordinates").toObject().value("longitude").toDouble(), -20.25);
    // A newline followed by four spaces appears only in indented JSON output.
    EXPECT_TRUE(cacheFile().contains("\n    "));  // pretty-printed
}

TEST_F(ServersServiceTest, TheCacheRoundTripsAndAnUnchangedAnswerKeepsThePublishedObjects)
{
    const QList<City> cities = {city(QStringLiteral("par"), QStringLiteral("Paris")),
                                city(QStringLiteral("ber"), QStringLiteral("Berlin"), std::nullopt)};
    seedCache(cities);
    const QByteArray file = cacheFile();

    // With the fetch failing, whatever the next service shows must come from the file.
    repository.failFetch = true;  // the cache alone must carry the next start
    const auto fromCache = createService();
    // Checked at once, without waiting: the cached list is published during construction, already
    // in code order.
    ASSERT_EQ(codesOf(fromCache->servers()), QStringList({"ber", "par"}));
    const ServerObjectPtr berlin = fromCache->servers().first();
    // A location saved without gateways reads back as no gateways, not as an empty list.
    EXPECT_EQ(berlin->apiGateways(), std::nullopt);
    EXPECT_EQ(berlin->country(), QStringLiteral("Country Berlin"));
    EXPECT_EQ(berlin->countryCode(), QStringLiteral("CCb"));
    EXPECT_EQ(berlin->coordinates(), (ServerObject::Coordinate{10.5, -20.25}));
    EXPECT_EQ(fromCache->servers().last()->apiGateways(), QStringList{QStringLiteral("gw1.example")});

    // The seeding service made fetch 1 and this service made fetch 2. The failed answer leaves
    // both cached entries in place.
    ASSERT_TRUE(waitUntil([&] { return repository.answeredFetches == 2; }));
    EXPECT_EQ(fromCache->servers().size(), 2);

    repository.failFetch = false;
    const auto refreshed = createService();
    // The object comes from the cache and is marked selected before the fetch answers, so the
    // check below shows it survived.
    const ServerObjectPtr cachedParis = refreshed->servers().last();
    cachedParis->setSelected(true);
    // The spy starts after construction, so it counts only what the fetch answer causes.
    QSignalSpy changes(refreshed.get(), &ServersServiceProtocol::serversChanged);
    // Fetch 3 returns the same cities. The service finds no difference, so it emits nothing, keeps
    // the same object with its selection, and leaves the file byte for byte as it was.
    ASSERT_TRUE(waitUntil([&] { return repository.answeredFetches == 3; }));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(refreshed->servers().last(), cachedParis);
    EXPECT_TRUE(cachedParis->isSelected());
    EXPECT_EQ(cacheFile(), file);
}

// Fields the location's own equality leaves out still make a new catalogue.
struct FieldChange
{
    // Shown in the test name.
    const char *name;
    // Alters the fetched City in one field.
    std::function<void(City &)> change;
    // Tells whether a published or cached object carries the altered value.
    std::function<bool(const ServerObject &)> shows;
};
class ServersServiceChange : public ServersServiceTest, public testing::WithParamInterface<FieldChange> {};

TEST_P(ServersServiceChange, IsSavedAndPublished)
{
    seedCache({city(QStringLiteral("par"), QStringLiteral("Paris"))});
    City changed = city(QStringLiteral("par"), QStringLiteral("Paris"));
    GetParam().change(changed);
    repository.cities = {changed};
    const auto service = createService();
    // Waits until the refreshed first entry shows the change; the cache must then hold it as well.
    ASSERT_TRUE(waitUntil([&] { return GetParam().shows(*service->servers().value(0)); }));
    const auto stored = cache->getServers();
    ASSERT_TRUE(stored && stored->size() == 1);
    EXPECT_TRUE(GetParam().shows(*stored->first()));
}

INSTANTIATE_TEST_SUITE_P(
    ServersService, ServersServiceChange,
    testing::Values(
        FieldChange{"gateways", [](City &c) { c.apiGateways = QStringList{QStringLiteral("gw2.example")}; },
                    [](const ServerObject &s) { return s.apiGateways() == QStringList{QStringLiteral("gw2.example")}; }},
        FieldChange{"countryCode", [](City &c) { c.countryCode = QStringLiteral("FRA"); },
                    [](const ServerObject &s) { return s.countryCode() == QStringLiteral("FRA"); }},
        FieldChange{"private", [](City &c) { c.isPrivate = true; }, [](const ServerObject &s) { return s.isPrivate(); }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ServersServiceTest, AnEmptyAPIListAfterACachedOneIsSavedAndPublished)
{
    seedCache({city(QStringLiteral("par"), QStringLiteral("Paris"))});
    // An empty answer still differs from the cached Paris list, so it is published and saved as an
    // empty JSON array rather than ignored.
    repository.cities = {};
    const auto service = createService();
    ASSERT_TRUE(waitUntil([&] { return service->servers().isEmpty(); }));
    EXPECT_EQ(QJsonDocument::fromJson(cacheFile()).array(), QJsonArray());
}

TEST_F(ServersServiceTest, AFailingFetchKeepsTheCachedListAndFile)
{
    seedCache({city(QStringLiteral("par"), QStringLiteral("Paris"))});
    const QByteArray file = cacheFile();
    repository.failFetch = true;
    const auto service = createService();
    // Fetch 1 came from seeding and fetch 2 is this service's failing one. Afterwards the list and
    // the file still match the seeded state.
    ASSERT_TRUE(waitUntil([&] { return repository.answeredFetches == 2; }));
    EXPECT_EQ(codesOf(service->servers()), QStringList{"par"});
    EXPECT_EQ(cacheFile(), file);
}

TEST_F(ServersServiceTest, NoCacheAndAFailingFetchLeaveTheListEmpty)
{
    repository.failFetch = true;
    const auto service = createService();
    // The spy starts after construction. With no cache and a failed fetch there is nothing to
    // publish, so the count stays zero.
    QSignalSpy changes(service.get(), &ServersServiceProtocol::serversChanged);
    ASSERT_TRUE(waitUntil([&] { return repository.answeredFetches == 1; }));
    EXPECT_TRUE(service->servers().isEmpty());
    EXPECT_EQ(service->serverObject(QStringLiteral("par")), nullptr);
    EXPECT_EQ(changes.count(), 0);
    // No file was ever written, so the cache reports nothing stored.
    EXPECT_FALSE(cache->getServers());
}

struct BadCacheCase
{
    const char *name;
    const char *content;
};

class UnusableCacheFile : public ServersServiceTest, public testing::WithParamInterface<BadCacheCase>
{
};

TEST_P(UnusableCacheFile, IsIgnoredThenReplacedByTheNextFetch)
{
    writeCacheFile(GetParam().content);
    repository.failFetch = true;
    // With the fetch failing, an unusable file yields an empty list rather than partial entries.
    EXPECT_TRUE(createService()->servers().isEmpty());

    repository.failFetch = false;
    repository.cities = {city(QStringLiteral("par"), QStringLiteral("Paris"))};
    const auto service = createService();
    // A successful fetch then replaces the file, and the file reads back as usable.
    ASSERT_TRUE(waitUntil([&] { return service->servers().size() == 1; }));
    const auto stored = cache->getServers();
    ASSERT_TRUE(stored);
    EXPECT_EQ(codesOf(*stored), QStringList{"par"});
}

// An empty array counts as unusable, like non-JSON bytes, a cut-off document, a top-level object,
// and an entry that lacks one of its flags.
INSTANTIATE_TEST_SUITE_P(
    Servers, UnusableCacheFile,
    testing::Values(BadCacheCase{"empty", "[]"}, BadCacheCase{"corrupt", "\x01\x02not json"},
                    BadCacheCase{"truncated", R"([{"city":"Paris","coordinates":{"latitude":1,)"},
                    BadCacheCase{"object", R"({"city":"Paris"})"},
                    BadCacheCase{"missingFlag",
                                 R"([{"city":"Paris","coordinates":{"latitude":1,"longitude":2},"country":"France",
                                      "cityCode":"par","countryCode":"FRA","isSelected":false,"isConnected":false,
                                      "isPaused":false}])"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ServersCacheTest, AFolderThatCannotBeCreatedFallsBackToNoCache)
{
    TempHome home;
    QFile blocker(home.file(QStringLiteral("caches")));
    // A plain file sits where the cache folder would be created, so creating the folder must fail.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should go
    blocker.close();
    const std::unique_ptr<ServersCacheProtocol> cache = createServersCache(blocker.fileName());
    // createServersCache falls back to NoServersCache, which accepts a save without throwing and
    // still reports nothing stored.
    ASSERT_NE(dynamic_cast<NoServersCache *>(cache.get()), nullptr);
    EXPECT_NO_THROW(cache->saveServers({ServerObject::fromCity(city(QStringLiteral("par"), QStringLiteral("Paris")))}));
    EXPECT_FALSE(cache->getServers());

    // A path whose folder can be created yields a real ServersCache.
    EXPECT_NE(dynamic_cast<ServersCache *>(createServersCache(home.file(QStringLiteral("fine"))).get()), nullptr);
}

TEST(ServersCacheTest, ClearCacheRemovesTheFileAndToleratesItsAbsence)
{
    TempHome home;
    ServersCache cache(home.path());
    // Clearing when no file exists must not throw.
    EXPECT_NO_THROW(cache.clearCache());
    cache.saveServers({});
    // A saved empty list reads back as an empty list, which differs from nothing stored.
    EXPECT_EQ(cache.getServers()->size(), 0);
    cache.clearCache();
    EXPECT_FALSE(QFile::exists(cache.filePath()));
    // After the clear, the file is gone and the cache reports nothing stored.
    EXPECT_FALSE(cache.getServers());
}
