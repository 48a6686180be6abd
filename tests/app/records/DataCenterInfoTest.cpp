/*
 * Checks how a data-center record is derived from a hostname. Hosts in the built-in table resolve
 * by exact lookup. Any other host is split on dashes in the part before its first dot, and the
 * third and fourth pieces are read as country and city codes. The parameterised suite gives one
 * hostname per row and compares hostname, country and city. Two further tests check the whole
 * table's order, and check that equality compares the parsed fields while ignoring each record's
 * generated id.
 */
#include <gtest/gtest.h>

#include "app/records/DataCenterInfo.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::StringLiterals;

namespace {
// One row: the name becomes the test's suffix, and the three strings are the input hostname and
// the country and city it must yield.
struct HostCase
{
    const char *name;
    QString hostname;
    QString country;
    QString city;
};

class DataCenterHost : public testing::TestWithParam<HostCase>
{};
} // namespace

TEST_P(DataCenterHost, NamesCountryAndCity)
{
    const HostCase &c = GetParam();
    const DataCenterInfo info = DataCenterInfo::parseFromHostname(c.hostname);
    // The record keeps the hostname exactly as given, even when neither code resolves and both
    // fields read Unknown.
    EXPECT_EQ(info.hostname, c.hostname);
    EXPECT_EQ(info.country, c.country);
    EXPECT_EQ(info.city, c.city);
}

// Expected values from the rows below. A table host resolves only in its exact lower case. The
// third piece is looked up as a country code and the fourth as a city code, each in its own table,
// so "se" gives both Sweden and Seattle. Fewer than five pieces, or an empty name, give Unknown
// for both. Empty pieces between dashes still count as pieces.
INSTANTIATE_TEST_SUITE_P(DataCenterInfo, DataCenterHost, testing::Values(
    HostCase{"tableHost", u"gw-sofia.varnhold.example"_s, u"Bulgaria"_s, u"Sofia"_s},
    HostCase{"tableHostInCapitals", u"GW-SOFIA.VARNHOLD.EXAMPLE"_s, u"Unknown"_s, u"Unknown"_s},
    HostCase{"codes", u"a-b-us-ny-c"_s, u"USA"_s, u"New York"_s},
    HostCase{"seTwoWays", u"a-b-se-se-c"_s, u"Sweden"_s, u"Seattle"_s},
    HostCase{"unknownCity", u"a-b-us-xx-c"_s, u"USA"_s, u"Unknown"_s},
    HostCase{"unknownCountry", u"a-b-bg-lon-c.gw.example"_s, u"Unknown"_s, u"London"_s},
    HostCase{"moreThanFivePieces", u"a-b-de-mun-c-d-e.gw.example"_s, u"Germany"_s, u"Munich"_s},
    HostCase{"emptyPiecesCount", u"a--pl-war-"_s, u"Poland"_s, u"Warsaw"_s},
    HostCase{"fourPieces", u"a-b-us-ny"_s, u"Unknown"_s, u"Unknown"_s},
    HostCase{"empty", QString(), u"Unknown"_s, u"Unknown"_s},
    HostCase{"onlyBeforeTheFirstDot", u"a-b.x-y-us-ny-z"_s, u"Unknown"_s, u"Unknown"_s}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DataCenterInfo, EveryTableHostGivesItsOwnRowInTableOrder)
{
    const QList<DataCenterInfo> all = DataCenterInfo::getAllDataCenters();
    // The table holds seventeen hosts, and the city list below fixes their order.
    ASSERT_EQ(all.size(), 17);
    const QStringList cities{u"Los Angeles"_s, u"Chicago"_s, u"Tampa"_s,  u"Dallas"_s,     u"New York"_s, u"Seattle"_s,
                             u"Dusseldorf"_s,  u"Paris"_s,   u"London"_s, u"Stockholm"_s,  u"Madrid"_s,   u"Munich"_s,
                             u"Manchester"_s,  u"Warsaw"_s,  u"Milan"_s,  u"Sofia"_s,      u"Osaka"_s};
    QStringList hosts;
    for (qsizetype i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all.at(i).city, cities.at(i));
        EXPECT_NE(all.at(i).country, u"Unknown"_s);
        // Each table host must also parse back to its own row's city, so the table lookup and the
        // list agree.
        EXPECT_EQ(DataCenterInfo::parseFromHostname(all.at(i).hostname).city, cities.at(i));
        hosts.append(all.at(i).hostname);
    }
    // Still counting 17 after removing duplicates shows that no two rows share a host.
    hosts.removeDuplicates();
    EXPECT_EQ(hosts.size(), 17);
}

TEST(DataCenterInfo, RecordsOfOneHostAreEqualWhateverTheirIdentity)
{
    const DataCenterInfo a = DataCenterInfo::parseFromHostname(u"a-b-us-ny-c"_s);
    const DataCenterInfo b = DataCenterInfo::parseFromHostname(u"a-b-us-ny-c"_s);
    // Each parse draws a fresh id, yet equality ignores it and compares the parsed fields,
    // hostname included.
    EXPECT_NE(a.id, b.id);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, DataCenterInfo::parseFromHostname(u"x-y-us-ny-z"_s));  // same place, other host
    const QList<DataCenterInfo> first = DataCenterInfo::getAllDataCenters();
    const QList<DataCenterInfo> second = DataCenterInfo::getAllDataCenters();
    EXPECT_EQ(first, second);
    // Each call builds new records: the two lists compare equal, but their ids differ.
    EXPECT_NE(first.first().id, second.first().id);
}
