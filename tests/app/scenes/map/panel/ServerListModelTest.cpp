/*
 * Tests ServerListModel, the flat row model behind the map's server list. Each test fills a
 * ServerListInput, hands it to setInput and reads the rows back by their KeyRole strings, which
 * join a section, a row kind and a country's name and code with a unit separator, plus a city code
 * for city rows. The callbacks given to the model record connects and star toggles into lists the
 * fixture holds, and they answer favourite queries from its favourites list. The tests cover
 * grouping and expansion, click routing, the busy state, in-place restyling, the favourites block,
 * search sections, empty states, malformed catalogues and scale.
 */
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "app/scenes/map/list/CountryGrouping.h"
#include "app/scenes/map/list/ServerListModel.h"
#include "tests/app/scenes/map/MapScene.h"

using namespace Qt::StringLiterals;

namespace {
// City and country names are read as UTF-8, and codes as Latin-1.
ServerObjectPtr at(const char *city, const char *country, const char *code, const char *countryCode)
{
    return MapScene::location(QString::fromUtf8(city), QString::fromUtf8(country), QString::fromLatin1(code),
                              QString::fromLatin1(countryCode));
}

// The list over a catalogue of three countries, France with three cities; favourite marks are
// kept here by city code (a country by its code).
class ServerList : public testing::Test
{
protected:
    ServerList()
        : model({.onServerConnect = [this](const ServerObjectPtr &s, LocationForConnect k) {
                     // Records the city code with the kind of location. A country header passes
                     // its group's first city, so France's header gives "L1 country".
                     connects << s->cityCode() + (k == LocationForConnect::city ? u" city"_s : u" country"_s);
                 },
                 .isFavorite = [this](const ServerObject &s, bool isCountry) {
                     // A country's star is looked up by the country code and a city's by the city
                     // code.
                     return favourites.contains(isCountry ? s.countryCode() : s.cityCode());
                 },
                 .onFavoriteToggle = [this](const ServerObject &s, bool isCountry) {
                     // A single row's star reports as a country, so Norway's row gives "O1
                     // country".
                     toggles << s.cityCode() + (isCountry ? u" country"_s : u" city"_s);
                 }})
    {
        // Five cities make three groups. The list shows them as France, with its three cities,
        // then Norway and Italy.
        input.allServers = {paris, oslo, lyon, nice, rome};
        input.groupedServers = groupServersByCountry(input.allServers);
        model.setInput(input);
    }

    QStringList keys() const
    {
        // Built again on each call, so rowOf always sees the model's current rows.
        QStringList all;
        for (int row = 0; row < model.rowCount(); ++row)
            all << model.data(model.index(row), ServerListModel::KeyRole).toString();
        return all;
    }
    // Gives -1 for a key not shown, as QStringList::indexOf does.
    int rowOf(const QString &key) const { return int(keys().indexOf(key)); }
    QVariant role(const QString &key, int role) const { return model.data(model.index(rowOf(key)), role); }

    const ServerObjectPtr paris = at("Paris", "France", "P1", "FRA");
    const ServerObjectPtr oslo = at("Oslo", "Norway", "O1", "NOR");
    const ServerObjectPtr lyon = at("Lyon", "France", "L1", "FRA");
    const ServerObjectPtr nice = at("Nice", "France", "N1", "FRA");
    const ServerObjectPtr rome = at("Rome", "Italy", "R1", "ITA");
    // The header key for France in the main list; its city rows append "|" and their city code to
    // franceCity.
    const QString france = u"list|header|France\x1f" "FRA"_s;
    const QString franceCity = u"list|city|France\x1f" "FRA"_s;
    ServerListInput input;
    QStringList connects;
    QStringList toggles;
    QStringList favourites;
    ServerListModel model;
};
} // namespace

TEST_F(ServerList, CountriesOfOneCityAreSingleRowsAndOthersHeadersThatExpandInGroupOrder)
{
    EXPECT_EQ(keys(), (QStringList{u"allLocationsTitle"_s, france, u"list|single|Norway\x1f" "NOR"_s,
                                   u"list|single|Italy\x1f" "ITA"_s}));
    model.toggleExpanded(rowOf(france));
    // Expanding inserts France's cities straight under its header, in the order Lyon, Nice, Paris;
    // a second toggle collapses them again.
    EXPECT_EQ(keys().mid(2, 3), (QStringList{franceCity + u"|L1"_s, franceCity + u"|N1"_s, franceCity + u"|P1"_s}));
    model.toggleExpanded(rowOf(france));
    EXPECT_EQ(model.rowCount(), 4);
}

TEST_F(ServerList, ClicksNameTheKindOfLocationAndTheStarsTheirOwn)
{
    model.activate(rowOf(france));
    model.activate(rowOf(u"list|single|Norway\x1f" "NOR"_s));
    model.toggleExpanded(rowOf(france));
    model.activate(rowOf(franceCity + u"|N1"_s));
    model.toggleFavorite(rowOf(u"list|single|Norway\x1f" "NOR"_s));
    model.toggleFavorite(rowOf(franceCity + u"|N1"_s));
    // A header connects as a country, while single rows and expanded city rows connect as cities.
    EXPECT_EQ(connects, (QStringList{u"L1 country"_s, u"O1 city"_s, u"N1 city"_s}));
    EXPECT_EQ(toggles, (QStringList{u"O1 country"_s, u"N1 city"_s}));

    // in the search results a country's single row connects to the country
    input.isSearchActive = true;
    input.searchText = u"o"_s;
    input.searchCountryGroups = groupServersByCountry({oslo});
    model.setInput(input);
    model.activate(rowOf(u"search|single|Norway\x1f" "NOR"_s));
    EXPECT_EQ(connects.last(), u"O1 country"_s);
}

TEST_F(ServerList, ABusyListTakesNoClicksButItsStarsAndExpandersStillWork)
{
    // A paused list is busy: the two activations are dropped, but the star and the expander still
    // act, so the count is 4 rows plus 3 cities.
    input.isPaused = true;
    model.setInput(input);
    EXPECT_TRUE(model.isBusy());
    EXPECT_FALSE(role(france, ServerListModel::IsSelectionEnabledRole).toBool());
    model.activate(rowOf(france));
    model.activate(rowOf(u"list|single|Norway\x1f" "NOR"_s));
    model.toggleFavorite(rowOf(u"list|single|Norway\x1f" "NOR"_s));
    model.toggleExpanded(rowOf(france));
    EXPECT_TRUE(connects.isEmpty());
    EXPECT_EQ(toggles, QStringList{u"O1 country"_s});
    EXPECT_EQ(model.rowCount(), 7);
}

TEST_F(ServerList, AStateChangeRestylesRowsInPlaceAndKeepsExpansion)
{
    model.toggleExpanded(rowOf(france));
    // Spies attach after expanding, so they see only what the new input does.
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    input.selectedServer = nice;
    input.connectedServer = lyon;
    input.isConnecting = true;
    model.setInput(input);
    // Selection, connection and connecting are restyled through dataChanged alone, with no rows
    // removed or inserted, so the view keeps its rows and the expansion.
    EXPECT_EQ(removed.count() + inserted.count(), 0);
    EXPECT_GE(changed.count(), 1);
    // no row of a section is ever shown selected
    EXPECT_EQ(role(franceCity + u"|N1"_s, ServerListModel::BackgroundRole).toInt(), ServerRowLook::ConnectingBackground);
    EXPECT_FALSE(role(franceCity + u"|N1"_s, ServerListModel::IsSelectedRole).toBool());
    EXPECT_EQ(role(franceCity + u"|L1"_s, ServerListModel::StatusMarkRole).toInt(), ServerRowLook::ConnectedDot);

    // a star re-asks its mark without a new input
    favourites << u"N1"_s;
    // The favourite role calls isFavorite on each read, so a new mark shows without setInput.
    EXPECT_TRUE(role(franceCity + u"|N1"_s, ServerListModel::IsFavoriteRole).toBool());
}

TEST_F(ServerList, OnlyANewFavouritesOrderReplacesThatBlock)
{
    input.favoriteServers = {rome, oslo};
    model.setInput(input);
    // A favourite row's key carries the block's whole order, so a reorder changes every key in the
    // block.
    const QString romeRow = u"favorite|R1,O1|R1"_s;
    ASSERT_EQ(rowOf(romeRow), 0);
    EXPECT_EQ(keys().at(2), u"blockSeparator"_s);

    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    input.connectedServer = rome;
    model.setInput(input);
    // The same favourites order with a different connection causes no structural change.
    EXPECT_EQ(removed.count() + inserted.count(), 0);

    input.favoriteServers = {oslo, rome};
    model.setInput(input);
    ASSERT_EQ(removed.count(), 1);
    // rowsRemoved passes (parent, first, last); here that is rows 0 to 1, the old block alone.
    EXPECT_EQ(removed.first().at(1).toInt(), 0);
    EXPECT_EQ(removed.first().at(2).toInt(), 1);  // the two rows, not the list below
    EXPECT_EQ(keys().first(), u"favorite|O1,R1|O1"_s);
}

TEST_F(ServerList, ASearchDropsExpansionAndASearchSectionTakesItsGroupsFlagWhenItComes)
{
    model.toggleExpanded(rowOf(france));
    input.isSearchActive = true;
    input.searchText = u"fr"_s;
    input.allServers = {paris, lyon, nice};
    // The search group arrives already expanded, while the main list's expansion of France is
    // dropped.
    CountryGroup opened = groupServersByCountry(input.allServers).first();
    opened.isExpanded = true;
    input.searchCountryGroups = {opened};
    input.searchCities = {paris};
    input.selectedServer = paris;
    model.setInput(input);
    const QString searchFrance = u"search|header|France\x1f" "FRA"_s;
    const QString searchFranceCity = u"search|city|France\x1f" "FRA"_s;
    EXPECT_EQ(keys(), (QStringList{u"allLocationsTitle"_s, u"searchCountriesTitle"_s, searchFrance,
                                   searchFranceCity + u"|L1"_s, searchFranceCity + u"|N1"_s, searchFranceCity + u"|P1"_s,
                                   u"searchSeparator"_s, u"searchCitiesTitle"_s, u"searchCity|P1"_s}));
    EXPECT_EQ(model.searchResultsRow(), 0);
    // search cities show the selection
    EXPECT_TRUE(role(u"searchCity|P1"_s, ServerListModel::IsSelectedRole).toBool());

    // collapsed by hand, it stays so while its section stays
    model.toggleExpanded(rowOf(searchFrance));
    model.setInput(input);
    // A collapse by hand outlives a repeated input that still marks the group expanded.
    EXPECT_EQ(rowOf(searchFranceCity + u"|L1"_s), -1);

    input = {};
    input.allServers = {paris, oslo, lyon, nice, rome};
    input.groupedServers = groupServersByCountry(input.allServers);
    model.setInput(input);
    // Leaving the search resets the expansion, so only the title and three country rows remain.
    EXPECT_EQ(model.rowCount(), 4);  // France came back collapsed
}

TEST_F(ServerList, EmptyStatesStandWhereTheirSectionIs)
{
    input.isSearchActive = true;
    input.searchText = u"zz"_s;
    model.setInput(input);
    // A search with no matches leaves the title and one empty row with the magnifying glass
    // symbol.
    EXPECT_EQ(keys(), (QStringList{u"allLocationsTitle"_s, u"searchEmpty"_s}));
    EXPECT_EQ(role(u"searchEmpty"_s, ServerListModel::EmptySymbolRole).toString(), u"magnifyingglass"_s);

    input = {};
    model.setInput(input);
    // With no servers at all, the empty row takes the server rack symbol and has no hint.
    EXPECT_EQ(keys(), (QStringList{u"allLocationsTitle"_s, u"allLocationsEmpty"_s}));
    EXPECT_EQ(role(u"allLocationsEmpty"_s, ServerListModel::EmptySymbolRole).toString(), u"server.rack"_s);
    EXPECT_TRUE(role(u"allLocationsEmpty"_s, ServerListModel::EmptyHintRole).toString().isEmpty());
}

TEST_F(ServerList, BadCataloguesKeepRowsAndSectionsApart)
{
    // Same city code as paris, so two rows below share one key; keys are not unique.
    const ServerObjectPtr twin = at("Paris", "France", "P1", "FRA");  // a duplicate city code
    // The same country name under a different code, which forms its own section.
    const ServerObjectPtr otherCode = at("Marseille", "France", "M1", "FR");
    const QString longName(500, u'W');
    const ServerObjectPtr longest = at(longName.toUtf8().constData(), longName.toUtf8().constData(), "W1", "WWW");
    input.allServers = {paris, twin, otherCode, longest};
    input.groupedServers = groupServersByCountry(input.allServers);
    model.setInput(input);
    model.toggleExpanded(rowOf(france));
    EXPECT_EQ(keys(), (QStringList{u"allLocationsTitle"_s, france, franceCity + u"|P1"_s, franceCity + u"|P1"_s,
                                   u"list|single|France\x1f" "FR"_s, u"list|single|"_s + longName + u"\x1f" "WWW"_s}));
    // the same name under two codes stays two sections with their own expansion
    EXPECT_EQ(role(u"list|single|France\x1f" "FR"_s, ServerListModel::TitleRole).toString(), u"France"_s);
}

TEST(ServerListScale, TenThousandLocationsBuildOneRowPerCountryUntilExpanded)
{
    ServerListInput input;
    for (int i = 0; i < 10000; ++i)
        input.allServers << MapScene::location(QStringLiteral("City %1").arg(i), QStringLiteral("Country %1").arg(i % 100),
                                               QStringLiteral("C%1").arg(i), QStringLiteral("K%1").arg(i % 100));
    input.groupedServers = groupServersByCountry(input.allServers);
    ServerListModel model({});
    model.setInput(input);
    // 10000 cities spread over 100 countries by i % 100; while collapsed that is the title plus
    // 100 headers.
    EXPECT_EQ(model.rowCount(), 101);
}
