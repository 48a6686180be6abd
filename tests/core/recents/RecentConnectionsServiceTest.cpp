/*
 * Tests RecentConnectionsService over a fresh settings file per test. Adding puts the new location
 * first, removes one stored entry with the same city code and trims the list to seven;
 * setRecentConnections stores any list exactly as given. The service keeps two views.
 * getRecentConnections reads what is stored. recentConnections is a published list that only
 * addRecentConnection updates and announces through recentConnectionsChanged. The helpers build
 * locations that differ only in city code, gateways and the private flag, and codes reduces a list
 * to its city codes for comparison.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "core/servers/RecentConnectionsService.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/SettingsFile.h"

namespace {

// Name, country, coordinates and country code are fixed, so only the code, the gateways and the
// private flag vary between locations in a test.
ServerObjectPtr place(const QString &cityCode, std::optional<QStringList> gateways = std::nullopt, bool isPrivate = false)
{
    return std::make_shared<ServerObject>(std::move(gateways), QStringLiteral("City ") + cityCode,
                                          ServerObject::Coordinate{10, 20}, QStringLiteral("Country"), cityCode,
                                          QStringLiteral("CTY"), false, false, false, isPrivate);
}

QList<ServerObjectPtr> places(const QStringList &cityCodes)
{
    QList<ServerObjectPtr> servers;
    for (const QString &code : cityCodes)
        servers.append(place(code));
    return servers;
}

QStringList codes(const QList<ServerObjectPtr> &servers)
{
    QStringList result;
    for (const ServerObjectPtr &server : servers)
        result.append(server->cityCode());
    return result;
}

class RecentConnectionsServiceTest : public testing::Test
{
protected:
    SettingsFile m_settings;
    // The service is built from m_settings' store, so m_settings must stay declared first; members
    // are constructed in declaration order.
    RecentConnectionsService m_service{m_settings.store()};
};

TEST_F(RecentConnectionsServiceTest, AddPutsNewestFirstWithoutDuplicates)
{
    m_service.setRecentConnections(places({"a", "b", "c", "d"}));
    // "c" leaves its third slot and goes to the front, and the others keep their relative order:
    // a,b,c,d becomes c,a,b,d.
    m_service.addRecentConnection(place("c"));
    EXPECT_EQ(codes(m_service.getRecentConnections()), (QStringList{"c", "a", "b", "d"}));
    // Adding the entry that is already first leaves the order as it was and adds no second "c".
    m_service.addRecentConnection(place("c"));
    EXPECT_EQ(codes(m_service.getRecentConnections()), (QStringList{"c", "a", "b", "d"}));
}

TEST_F(RecentConnectionsServiceTest, AnEighthLocationDropsTheOldest)
{
    m_service.setRecentConnections(places({"1", "2", "3", "4", "5", "6", "7"}));
    // Seven is the cap. The new "8" goes first, the eight entries are trimmed to seven, and "7",
    // the oldest, drops off.
    m_service.addRecentConnection(place("8"));
    EXPECT_EQ(codes(m_service.getRecentConnections()), (QStringList{"8", "1", "2", "3", "4", "5", "6"}));
}

TEST_F(RecentConnectionsServiceTest, TheSamePlaceWithOtherGatewaysReplacesTheStoredEntry)
{
    m_service.addRecentConnection(place("a", QStringList{QStringLiteral("old.example")}));
    // Only the gateways and the private flag differ. The newer object replaces the stored one
    // rather than being skipped as a duplicate.
    m_service.addRecentConnection(place("a", QStringList{QStringLiteral("new.example")}, true));
    const auto stored = m_service.getRecentConnections();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]->apiGateways(), QStringList{QStringLiteral("new.example")});
    EXPECT_TRUE(stored[0]->isPrivate());
}

TEST_F(RecentConnectionsServiceTest, SetStoresAnyListAndTheNextAddRemovesOneDuplicateAndTrims)
{
    const QStringList ten{"a", "b", "a", "c", "d", "e", "f", "g", "h", "i"};
    m_service.setRecentConnections(places(ten));
    EXPECT_EQ(codes(m_service.getRecentConnections()), ten);
    // Only the first "a" is removed. That leaves b,a,c,…,i; the new "a" is put in front, giving
    // ten entries, and trimming to seven gives a,b,a,c,d,e,f. Removing the second "a" instead
    // would have given a,a,b,….
    m_service.addRecentConnection(place("a"));
    EXPECT_EQ(codes(m_service.getRecentConnections()), (QStringList{"a", "b", "a", "c", "d", "e", "f"}));
}

TEST_F(RecentConnectionsServiceTest, OnlyAnAddPublishesAndThePublishedListStartsEmpty)
{
    m_service.setRecentConnections(places({"a", "b"}));
    // A second service over the same store starts with an empty published list, even though the
    // store already holds a and b.
    RecentConnectionsService fresh(m_settings.store());
    EXPECT_TRUE(fresh.recentConnections().isEmpty()) << "not loaded from the store";

    QSignalSpy published(&fresh, &RecentConnectionsServiceProtocol::recentConnectionsChanged);
    // Set and clear change only the stored list and emit nothing.
    fresh.setRecentConnections(places({"x"}));
    fresh.clearRecentConnections();
    EXPECT_EQ(published.count(), 0);

    // The add emits once, with the new stored list as the signal's first argument.
    fresh.addRecentConnection(place("c"));
    ASSERT_EQ(published.count(), 1);
    EXPECT_EQ(codes(published.at(0).at(0).value<QList<ServerObjectPtr>>()), QStringList{"c"});
    EXPECT_EQ(codes(fresh.recentConnections()), QStringList{"c"});

    // Clear empties the store but leaves the published list holding what the last add published.
    fresh.clearRecentConnections();
    EXPECT_TRUE(fresh.getRecentConnections().isEmpty());
    EXPECT_EQ(codes(fresh.recentConnections()), QStringList{"c"}) << "the last added list stays published";
}

TEST_F(RecentConnectionsServiceTest, AnUnreadableStoredListStartsAfresh)
{
    // The key holds bytes that do not parse as JSON. The add treats the stored list as empty and
    // stores only "a".
    m_settings.writeRaw(QStringLiteral("recentConnections"), QByteArray("{broken"));
    m_service.addRecentConnection(place("a"));
    EXPECT_EQ(codes(m_service.getRecentConnections()), QStringList{"a"});
}

} // namespace
