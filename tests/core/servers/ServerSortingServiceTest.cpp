/*
 * Tests ServerSortingService's ordering and grouping of locations. sortServers returns a new list
 * and leaves the input's objects and order as they were. In that list a few priority country codes
 * come first in a fixed order of their own, EU member codes come next by country name, and the
 * remaining codes follow by name. Ties keep their input order. groupServersByCountry makes one
 * collapsed group per country code in the same order, with cities sorted by name and a fresh id
 * each call. gtest names each SortCase instance after its name field.
 */
#include <gtest/gtest.h>

#include "core/servers/ServerSortingService.h"
#include "tests/support/Harness.h"

namespace {

// No gateways and default coordinates. The city code is the lower-cased city name, so "Tokyo" gets
// "tokyo".
ServerObjectPtr server(const QString &countryCode, const QString &country, const QString &city = QStringLiteral("City"))
{
    return std::make_shared<ServerObject>(std::nullopt, city, ServerObject::Coordinate{}, country,
                                          city.toLower(), countryCode, false, false, false, false);
}

QStringList countriesOf(const QList<ServerObjectPtr> &servers)
{
    QStringList names;
    for (const ServerObjectPtr &s : servers)
        names.append(s->country());
    return names;
}

QStringList citiesOf(const QList<ServerObjectPtr> &servers)
{
    QStringList names;
    for (const ServerObjectPtr &s : servers)
        names.append(s->city());
    return names;
}

struct SortCase
{
    const char *name;
    QList<ServerObjectPtr> input;
    QStringList expectedCountries;
};

class SortServers : public testing::TestWithParam<SortCase>
{
};

} // namespace

TEST_P(SortServers, RanksPriorityThenEUThenTheRestByName)
{
    const SortCase &c = GetParam();
    // The list copy shares the same objects, so comparing it afterwards shows that sorting neither
    // reordered nor replaced the caller's entries.
    const QList<ServerObjectPtr> before = c.input;
    const QList<ServerObjectPtr> sorted = ServerSortingService().sortServers(c.input);
    EXPECT_EQ(countriesOf(sorted), c.expectedCountries);
    EXPECT_EQ(c.input, before);
}

// In "priorityEuRest" the priority band runs United States, United Kingdom, Canada, Switzerland,
// which is not name order. France and Germany are EU, and Japan is in the rest. Norway falls among
// the rest with UAE, ordered N before U. Country codes are matched case-sensitively, so "usa"
// ranks with the rest, after Austria (EU) and Japan.
INSTANTIATE_TEST_SUITE_P(
    Servers, SortServers,
    testing::Values(
        SortCase{"priorityEuRest",
                 {server("USA", "United States"), server("DEU", "Germany"), server("FRA", "France"),
                  server("JPN", "Japan"), server("CHE", "Switzerland"), server("CAN", "Canada"),
                  server("GBR", "United Kingdom")},
                 {"United States", "United Kingdom", "Canada", "Switzerland", "France", "Germany", "Japan"}},
        SortCase{"norwayIsNotEU",
                 {server("NOR", "Norway"), server("SWE", "Sweden"), server("ARE", "UAE")},
                 {"Sweden", "Norway", "UAE"}},
        SortCase{"lowerCaseCodeIsTheRest",
                 {server("JPN", "Japan"), server("usa", "United States"), server("AUT", "Austria")},
                 {"Austria", "Japan", "United States"}},
        // precomposed and decomposed "Å" are one name, after "Z" in code point order
        SortCase{"canonicalNames",
                 {server("XAA", QString::fromUtf8("A\u030Aland")), server("XZZ", "Zambia"),
                  server("XAB", QString::fromUtf8("\u00C5land")), server("XAC", "Aland")},
                 {"Aland", "Zambia", QString::fromUtf8("A\u030Aland"), QString::fromUtf8("\u00C5land")}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ServerSortingServiceTest, EqualRanksAndNamesKeepTheInputOrder)
{
    const QList<ServerObjectPtr> input = {server("JPN", "Japan", "Tokyo"), server("XXX", "Japan", "Osaka"),
                                          server("JPN", "Japan", "Kyoto"), server("USA", "United States", "Miami")};
    // Miami is in the priority band. The three "Japan" entries share the last band and the same
    // name, so Tokyo, Osaka, Kyoto stay as given, even though Osaka's code differs.
    EXPECT_EQ(citiesOf(ServerSortingService().sortServers(input)), QStringList({"Miami", "Tokyo", "Osaka", "Kyoto"}));
}

TEST(ServerSortingServiceTest, GroupsOnePerCodeInPresentationOrderWithCitiesByName)
{
    const QList<ServerObjectPtr> input = {
        server("DEU", "Germany", "Munich"),   server("USA", "United States", "New York"),
        server("DEU", "Deutschland", "Berlin"), server("USA", "United States", "Chicago"),
        server("JPN", "Japan", "Tokyo"),      server("DEU", "Germany", "Frankfurt")};
    // USA ranks first, DEU is EU and JPN is in the rest. The DEU entries carry two names but still
    // form one group, because grouping is by code.
    const QList<ServerDropdownGroup> groups = ServerSortingService().groupServersByCountry(input);
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].countryCode, QStringLiteral("USA"));
    EXPECT_EQ(citiesOf(groups[0].servers), QStringList({"Chicago", "New York"}));
    // "Deutschland" sorts before "Germany", so the group takes that name
    EXPECT_EQ(groups[1].countryCode, QStringLiteral("DEU"));
    // The group takes the name that sorts first among its members' names.
    EXPECT_EQ(groups[1].country, QStringLiteral("Deutschland"));
    EXPECT_EQ(citiesOf(groups[1].servers), QStringList({"Berlin", "Frankfurt", "Munich"}));
    EXPECT_EQ(groups[2].countryCode, QStringLiteral("JPN"));
    for (const ServerDropdownGroup &group : groups)
        EXPECT_FALSE(group.isExpanded);
    // Empty input gives no groups.
    EXPECT_TRUE(ServerSortingService().groupServersByCountry({}).isEmpty());
}

TEST(ServerSortingServiceTest, EachGroupingGivesNewIdsForEqualContent)
{
    const QList<ServerObjectPtr> input = {server("FRA", "France", "Paris"), server("ITA", "Italy", "Rome")};
    const ServerSortingService sorting;
    const auto first = sorting.groupServersByCountry(input);
    const auto second = sorting.groupServersByCountry(input);
    ASSERT_EQ(first.size(), 2);
    // Group equality leaves out the id: the two calls compare equal, yet their ids differ, both
    // between calls and between groups within one call.
    EXPECT_EQ(first, second);
    EXPECT_NE(first[0].id, second[0].id);
    EXPECT_NE(first[0].id, first[1].id);
}
