/*
 * Checks ServerObject's value equality, the canonical text ordering behind it, the marker state
 * derived from its flags, its stored JSON form, and the country and dropdown groupings built from
 * lists of servers. Tests build servers through Place, which holds every constructor argument with
 * a default, so each case changes only the field under test. Servers are held as shared
 * ServerObjectPtr values, so a flag set through one list is seen through every other list holding
 * the same object. Decoding tests expect a DecodingError whose member path names the failing key,
 * including its list index.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QSignalSpy>

#include "core/json/JsonReader.h"
#include "core/model/CanonicalText.h"
#include "core/model/CityRecords.h"
#include "core/model/ServerGroups.h"
#include "core/model/ServerObject.h"
#include "FakeLocalized.h"
#include "tests/support/QtPrinters.h"

namespace {

// Each field defaults to one fixed location with all flags cleared and no gateways, so two default
// Places build equal servers.
struct Place
{
    QString city = QStringLiteral("Berlin");
    ServerObject::Coordinate coordinates{52.52, 13.405};
    QString country = QStringLiteral("Germany");
    QString cityCode = QStringLiteral("de-ber");
    QString countryCode = QStringLiteral("de");
    std::optional<QStringList> gateways;
    bool isPrivate = false;
    bool isSelected = false;
    bool isConnected = false;
    bool isPaused = false;

    // Arguments go in the constructor's order: gateways first, then selected, connected and
    // paused, with private last, unlike the field order above.
    ServerObjectPtr make() const
    {
        return std::make_shared<ServerObject>(gateways, city, coordinates, country, cityCode, countryCode,
                                              isSelected, isConnected, isPaused, isPrivate);
    }
};

// The city code is the lowercased city, so different cities also differ by code, while coordinates
// stay at the default for every location.
ServerObjectPtr place(const char *country, const char *city)
{
    Place p;
    p.country = QString::fromUtf8(country);
    p.city = QString::fromUtf8(city);
    p.cityCode = p.city.toLower();
    return p.make();
}

// change edits a default Place, and equal is the expected result of comparing it against an
// untouched default.
struct EqualityCase
{
    const char *name;
    std::function<void(Place &)> change;
    bool equal;
};

class ServerEquality : public testing::TestWithParam<EqualityCase> {};

// The cases show that country code, gateways, the private flag and the three state flags are
// ignored. City, country and city code count, with case kept, and even a 1e-9 shift in latitude
// counts.
TEST_P(ServerEquality, ComparesCityCoordinatesCountryAndCityCodeOnly)
{
    Place other;
    GetParam().change(other);
    EXPECT_EQ(*Place().make() == *other.make(), GetParam().equal);
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerEquality, testing::Values(
    EqualityCase{"countryCode", [](Place &p) { p.countryCode = QStringLiteral("xx"); }, true},
    EqualityCase{"gateways", [](Place &p) { p.gateways = QStringList{QStringLiteral("g")}; }, true},
    EqualityCase{"private", [](Place &p) { p.isPrivate = true; }, true},
    EqualityCase{"flags", [](Place &p) { p.isConnected = p.isSelected = p.isPaused = true; }, true},
    EqualityCase{"decomposedCity", [](Place &p) {
        // This name differs from the default city, so canonical folding must not merge names that
        // are really different.
        p.city = QStringLiteral("Zu\u0308rich");
    }, false},
    EqualityCase{"cityCode", [](Place &p) { p.cityCode = QStringLiteral("de-fra"); }, false},
    EqualityCase{"city", [](Place &p) { p.city = QStringLiteral("berlin"); }, false},
    EqualityCase{"country", [](Place &p) { p.country = QStringLiteral("Deutschland"); }, false},
    EqualityCase{"latitude", [](Place &p) { p.coordinates.latitude += 1e-9; }, false}),
    [](const auto &info) { return std::string(info.param.name); });

// U+00FC and u followed by combining U+0308 are canonically equivalent, so equality compares the
// canonical forms rather than the raw UTF-16.
TEST(ServerEqualityText, CanonicalFormsAreOneName)
{
    Place composed, decomposed;
    composed.city = QStringLiteral("Z\u00fcrich");
    decomposed.city = QStringLiteral("Zu\u0308rich");
    EXPECT_TRUE(*composed.make() == *decomposed.make());
}

// U+1F600 is stored as a surrogate pair whose first unit, 0xD83D, is below 0xE000.
// QString::compare therefore puts it first, while compareCanonical orders by code point and puts
// it last.
TEST(CanonicalText, OrdersByCodePointNotUtf16Unit)
{
    const QString supplementary = QString::fromUcs4(U"\U0001F600");
    const QString privateUse = QStringLiteral("\uE000");
    EXPECT_LT(QString::compare(supplementary, privateUse), 0);  // UTF-16 units order it first
    EXPECT_TRUE(compareCanonical(supplementary, privateUse) > 0);
    EXPECT_EQ(compareCanonical(QStringLiteral("e\u0301"), QStringLiteral("\u00e9")), std::strong_ordering::equal);
    // 'Z' (0x5A) sorts before 'a' (0x61) because no case or locale folding is applied, and a
    // prefix sorts before the longer name.
    EXPECT_TRUE(compareCanonical(QStringLiteral("Z"), QStringLiteral("a")) < 0);  // no locale folding
    EXPECT_TRUE(compareCanonical(QStringLiteral("Ber"), QStringLiteral("Berlin")) < 0);
}

// The state is not derived in the constructor, so a server built connected still reports normal.
// Each setter call emits once even when nothing changes: setSelected(true) twice gives two
// selected signals.
TEST(ServerMarker, EveryFlagWriteRepublishesTheDerivedState)
{
    Place p;
    p.isConnected = true;
    const auto server = p.make();
    EXPECT_EQ(server->annotationState(), AnnotationViewState::normal);  // not derived at construction

    QSignalSpy spy(server.get(), &ServerObject::annotationStateChanged);
    server->setPaused(true);
    // Connected and paused together give connected, so connected outranks paused. Clearing
    // connected then leaves paused.
    EXPECT_EQ(server->annotationState(), AnnotationViewState::connected);
    server->setConnected(false);
    EXPECT_EQ(server->annotationState(), AnnotationViewState::paused);
    server->setPaused(false);
    server->setSelected(true);
    server->setSelected(true);
    server->setSelected(false);
    const QList<AnnotationViewState> expected{AnnotationViewState::connected, AnnotationViewState::paused,
                                              AnnotationViewState::normal, AnnotationViewState::selected,
                                              AnnotationViewState::selected, AnnotationViewState::normal};
    ASSERT_EQ(spy.size(), expected.size());
    for (qsizetype i = 0; i < spy.size(); ++i)
        EXPECT_EQ(spy.at(i).at(0).value<AnnotationViewState>(), expected.at(i)) << i;

    // A direct write stores a state, connecting, that none of the flag changes above produce.
    server->setAnnotationState(AnnotationViewState::connecting);
    EXPECT_EQ(server->annotationState(), AnnotationViewState::connecting);
}

TEST(ServerMarker, SharedInstanceIsSeenByEveryHolder)
{
    const auto server = Place().make();
    const QList<ServerObjectPtr> catalogue{server};
    const QList<ServerObjectPtr> favourites{server};
    catalogue.first()->setSelected(true);
    EXPECT_TRUE(favourites.first()->isSelected());
    EXPECT_EQ(favourites.first()->annotationState(), AnnotationViewState::selected);
}

// This is the stored form with camelCase keys and nested latitude and longitude. extra is placed
// before the closing brace, so it must be empty or begin with a comma.
QByteArray storedBerlin(const char *extra)
{
    return QByteArray(R"({"city":"Berlin","coordinates":{"latitude":52.52,"longitude":13.405},"country":"Germany",)"
                      R"("cityCode":"de-ber","countryCode":"de","isSelected":true,"isConnected":true,)"
                      R"("isPaused":false,"isPrivate":false)")
        + extra + '}';
}

// The stored flags are restored, but the marker state stays normal. A missing or null apiGateways
// becomes nullopt and is left out again on encoding. The unknown member x is ignored, and
// re-encoding a decoded server gives identical JSON.
TEST(ServerJson, DecodesStoredFormWithoutRunningTheMarker)
{
    const auto server = decodeBody<ServerObject>(storedBerlin(""));
    EXPECT_EQ(server->apiGateways(), std::nullopt);
    EXPECT_TRUE(server->isConnected());
    EXPECT_TRUE(server->isSelected());
    EXPECT_EQ(server->annotationState(), AnnotationViewState::normal);
    EXPECT_FALSE(server->toJson().contains(QStringLiteral("apiGateways")));

    EXPECT_EQ(decodeBody<ServerObject>(storedBerlin(R"(,"apiGateways":null)"))->apiGateways(), std::nullopt);
    const auto withGateways = decodeBody<ServerObject>(storedBerlin(R"(,"apiGateways":["a","b"],"x":1)"));
    EXPECT_EQ(withGateways->apiGateways(), (QStringList{"a", "b"}));

    const auto again = decodeBody<ServerObject>(QJsonDocument(withGateways->toJson()).toJson());
    EXPECT_EQ(again->toJson(), withGateways->toJson());
}

// One location without isPaused fails the whole list, and the path "[1].isPaused" gives both the
// index and the key. A latitude sent as text is also rejected rather than converted.
TEST(ServerJson, AStoredListFailsWholeWhenOneLocationLacksAFlag)
{
    QByteArray broken = storedBerlin("");
    broken.replace(R"("isPaused":false,)", "");
    const QByteArray list = '[' + storedBerlin("") + ',' + broken + ']';
    try {
        JsonReader::listFromBody<ServerObject>(list);
        FAIL() << "decoded";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.member(), QStringLiteral("[1].isPaused"));
    }
    EXPECT_EQ(JsonReader::listFromBody<ServerObject>('[' + storedBerlin("") + ']').size(), 1);
    EXPECT_THROW(decodeBody<ServerObject>(QByteArray(storedBerlin("")).replace("52.52", "\"52.52\"")),
                 DecodingError);
}

// Germany and Spain, with two cities each, come before France, which has one, so groups are not
// ordered by name alone. Inside a group, cities are ordered by name, so Barcelona comes before
// Madrid. Empty input gives no groups.
TEST(ServerGroups, GroupByCountryOrdersGroupsAndCities)
{
    const QList<ServerObjectPtr> input{place("Spain", "Madrid"), place("Spain", "Barcelona"),
                                       place("Germany", "Berlin"), place("Germany", "Frankfurt"),
                                       place("France", "Paris")};
    const auto groups = ServerObject::groupByCountry(input);
    QStringList seen;
    for (const auto &group : groups) {
        QStringList cities;
        for (const auto &city : group.cities)
            cities << city->city();
        seen << group.country + QLatin1Char(':') + cities.join(QLatin1Char(','));
    }
    EXPECT_EQ(seen, (QStringList{"Germany:Berlin,Frankfurt", "Spain:Barcelona,Madrid", "France:Paris"}));
    EXPECT_TRUE(ServerObject::groupByCountry({}).isEmpty());
}

// The two city names are canonically equal, so they keep their input order. The combining acute
// makes the third country name differ from Schweiz even after canonical folding, which leaves two
// groups.
TEST(ServerGroups, EqualCityNamesKeepInputOrderAndCanonicalCountriesMerge)
{
    auto first = place("Schweiz", "Z\u00fcrich");
    auto second = place("Schweiz", "Zu\u0308rich");
    auto other = place("Schwei\u0301z", "Bern");  // a different country name
    const auto groups = ServerObject::groupByCountry({first, other, second});
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].cities, (QList<ServerObjectPtr>{first, second}));
}

// The title is empty with no cities and the city's own name with one. With more cities it is the
// localized count, which FakeLocalized records as key(args). The count must reach it as a qint64.
TEST(ServerGroups, DisplayTitleByCityCount)
{
    FakeLocalized texts;
    EXPECT_EQ(CountryServersGroup{}.displayTitle(), QString());
    EXPECT_EQ((CountryServersGroup{"Spain", {place("Spain", "Madrid")}}.displayTitle()), QStringLiteral("Madrid"));
    const CountryServersGroup two{"Spain", {place("Spain", "Madrid"), place("Spain", "Bilbao")}};
    EXPECT_EQ(two.displayTitle(), QStringLiteral("count_cities(2)"));
    ASSERT_FALSE(texts.calls.isEmpty());
    EXPECT_EQ(texts.calls.last().arguments.first().typeId(), QMetaType::LongLong);
}

// Each group gets its own id, but equality skips it. Servers compare by value, so two separately
// built Madrid servers match, while the expanded flag and the server count still count.
TEST(ServerGroups, DropdownGroupsIgnoreTheirIds)
{
    const auto madrid = place("Spain", "Madrid");
    ServerDropdownGroup a{.country = "Spain", .countryCode = "es", .servers = {madrid}};
    ServerDropdownGroup b{.country = "Spain", .countryCode = "es", .servers = {place("Spain", "Madrid")}};
    EXPECT_NE(a.id, b.id);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(a.isSingleServer());
    b.isExpanded = true;
    EXPECT_NE(a, b);
    b.isExpanded = false;
    b.servers.append(madrid);
    EXPECT_NE(a, b);
}

// A server selection shows its code as is, while fastest shows a localized key that FakeLocalized
// wraps in brackets. An empty code is still not the fastest selection.
TEST(ServerGroups, DropdownSelectionText)
{
    FakeLocalized texts;
    EXPECT_EQ(ServerDropdownSelection::server("de-ber").displayText(), QStringLiteral("de-ber"));
    EXPECT_EQ(ServerDropdownSelection::fastest().displayText(), QStringLiteral("[fastest_server]"));
    EXPECT_EQ(ServerDropdownSelection::server("a"), ServerDropdownSelection::server("a"));
    EXPECT_NE(ServerDropdownSelection::server("a"), ServerDropdownSelection::server("b"));
    EXPECT_NE(ServerDropdownSelection::server(""), ServerDropdownSelection::fastest());
}

// The API reply uses snake_case keys, lat and lon, "code" and "private". A null api_gateways
// decodes to nullopt and is left out on encoding.
TEST(Cities, ReplyDecodesToLocationsWithClearedFlags)
{
    const auto reply = decodeBody<CitiesResponse>(
        R"({"data":[{"api_gateways":["g1"],"city":"Paris","code":"fr-par","coordinates":{"lat":48.85,"lon":2.35},)"
        R"("country":"France","country_code":"fr","private":true},)"
        R"({"api_gateways":null,"city":"Lyon","code":"fr-lyo","coordinates":{"lat":45.76,"lon":4.83},)"
        R"("country":"France","country_code":"fr","private":false}]})");
    ASSERT_EQ(reply.data.size(), 2);
    EXPECT_EQ(reply.message, std::nullopt);
    EXPECT_EQ(reply.data[1].apiGateways, std::nullopt);
    EXPECT_FALSE(reply.data[1].toJson().contains(QStringLiteral("api_gateways")));

    const CityDataResponse &entry = reply.data[0];
    // City is built field by field in its own argument order: gateways, city, code, coordinates,
    // country, country code, then private.
    const City city{entry.apiGateways, entry.city, entry.code, entry.coordinates, entry.country,
                    entry.countryCode, entry.isPrivate};
    // fromCity copies the location fields and the private flag but starts selected, connected and
    // paused as false.
    const auto server = ServerObject::fromCity(city);
    EXPECT_EQ(server->cityCode(), QStringLiteral("fr-par"));
    EXPECT_EQ(server->coordinates(), (ServerObject::Coordinate{48.85, 2.35}));
    EXPECT_TRUE(server->isPrivate());
    EXPECT_FALSE(server->isSelected() || server->isConnected() || server->isPaused());
    EXPECT_EQ(server->apiGateways(), QStringList{"g1"});
}

// One entry without "code" fails the whole reply, and the path gives the list index inside data.
TEST(Cities, AnEntryWithoutCodeFailsTheReply)
{
    try {
        decodeBody<CitiesResponse>(R"({"data":[{"city":"Paris","coordinates":{"lat":1,"lon":2},)"
                                   R"("country":"France","country_code":"fr","private":true}]})");
        FAIL() << "decoded";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.member(), QStringLiteral("data[0].code"));
    }
}

} // namespace
