/*
 * Checks how the map view model builds its lists. Search is run over a fixed catalogue, including
 * country groups, matched cities and the displayed list. The tests also cover country and city
 * favourites against the store, recents matched to the catalogue, and clearing recents on
 * sign-out. Two small checks cover a country group's display name and the main button's text per
 * state.
 */
#include <gtest/gtest.h>

#include "app/scenes/map/CountryGroup.h"
#include "MapScene.h"
#include "text/TextCatalog.h"
#include "tests/support/Harness.h"

namespace {

// Returns city names in list order, so duplicates such as the two Berns appear twice.
QStringList cityNames(const QList<ServerObjectPtr> &servers)
{
    QStringList names;
    for (const ServerObjectPtr &server : servers)
        names.append(server->city());
    return names;
}

// "Country: City, City" per group, expanded groups marked with a "+".
QStringList groupLines(const QList<CountryGroup> &groups)
{
    QStringList lines;
    for (const CountryGroup &group : groups)
        lines.append(group.country + (group.isExpanded ? QStringLiteral("+") : QString()) + QStringLiteral(": ")
                     + cityNames(group.servers).join(QStringLiteral(", ")));
    return lines;
}

// Converts from UTF-8 so accented literals such as "Gérone" keep their characters.
ServerObjectPtr place(const char *city, const char *country, const char *cityCode, const char *countryCode)
{
    return MapScene::location(QString::fromUtf8(city), QString::fromUtf8(country), QString::fromUtf8(cityCode),
                              QString::fromUtf8(countryCode));
}

// A catalogue the sorting service leaves in this order (no priority or EU countries).
class SearchScene : public testing::Test
{
protected:
    void SetUp() override
    {
        // The catalogue is set before the view model is made, and the scene settles so the first
        // output already has it.
        scene.servers->setServers(catalogue);
        viewModel = scene.make();
        MapScene::settle();
    }
    void search(const QString &text) { viewModel->dispatchInput(MapViewModel::Input::SearchServers, text); }
    const ConnectionPanelState &panel() const { return viewModel->output().connectionPanelState; }

    MapScene scene;
    // The two Berns differ only in city code, so stable ordering can be checked. Germantown lies
    // in Andorra and contains "man" and "an", separating city matches from country matches.
    const QList<ServerObjectPtr> catalogue{
        place("Zurich", "Switzerland", "ZRH", "CHX"),     place("Bern", "Switzerland", "BRN", "CHX"),
        place("Germantown", "Andorra", "GMT", "AND"),     place("Manama", "Bahrain", "MAN", "BHR"),
        place("Ankara", "Turkey", "ANK", "TUR"),          place("Geneva", "Georgia", "GEV", "GEO"),
        place("Andorra la Vella", "Andorra", "ALV", "AND"), place("Gérone", "Spain", "GRO", "ESX"),
        place("Bern", "Switzerland", "BR2", "CHX")};
    std::unique_ptr<MapViewModel> viewModel;
};

} // namespace

// Blank text is stored as typed but does not start a search, so the displayed list stays the full
// one.
TEST_F(SearchScene, BlanksOnlyKeepTheTextButSearchNothing)
{
    search(QStringLiteral("   "));
    EXPECT_EQ(panel().searchText, QStringLiteral("   "));
    EXPECT_FALSE(panel().isSearchActive);
    EXPECT_EQ(panel().displayedServers, panel().allServers);
    EXPECT_TRUE(panel().searchCountryGroups.isEmpty() && panel().searchCities.isEmpty());
}

// The text is trimmed and matched regardless of case, giving "an". Only Andorra starts with it,
// and its cities are sorted by name. Four cities contain it. The displayed list also keeps the
// Swiss cities because "Switzerland" contains "an", and it runs by country name, keeping catalogue
// order within a country.
TEST_F(SearchScene, CountriesByPrefixCitiesBySubstringTheListByEither)
{
    search(QStringLiteral(" AN \n"));

    EXPECT_TRUE(panel().isSearchActive);
    EXPECT_EQ(groupLines(panel().searchCountryGroups), QStringList{QStringLiteral("Andorra: Andorra la Vella, Germantown")});
    EXPECT_EQ(cityNames(panel().searchCities), (QStringList{"Andorra la Vella", "Ankara", "Germantown", "Manama"}));
    EXPECT_EQ(cityNames(panel().displayedServers),
              (QStringList{"Germantown", "Andorra la Vella", "Manama", "Zurich", "Bern", "Bern", "Ankara"}))
        << "the list keeps every city or country containing the text";
}

// "man" lies inside Germantown and at the start of Manama, but no country begins with it, so there
// are no groups.
TEST_F(SearchScene, ATextInsideACountryNameFindsNoCountryButItsCities)
{
    search(QStringLiteral("man"));
    EXPECT_TRUE(panel().searchCountryGroups.isEmpty());
    EXPECT_EQ(cityNames(panel().searchCities), (QStringList{"Germantown", "Manama"}));
}

// Spain and Switzerland both start with "s". The Swiss cities are sorted by name, and the two
// Berns keep BRN before BR2.
TEST_F(SearchScene, GroupsKeepFirstMatchOrderAndSortTheirCitiesStably)
{
    search(QStringLiteral("s"));
    EXPECT_EQ(groupLines(panel().searchCountryGroups),
              (QStringList{QString::fromUtf8("Spain: Gérone"), QStringLiteral("Switzerland: Bern, Bern, Zurich")}));
    EXPECT_EQ(panel().searchCountryGroups.last().servers.first()->cityCode(), QStringLiteral("BRN"))
        << "equal names keep their order";
}

// The decomposed é matches the composed catalogue name in both lists, while the bare "e" does not.
TEST_F(SearchScene, CanonicallyEqualTextsMatch)
{
    search(QStringLiteral("ge\u0301rone"));  // é written decomposed
    EXPECT_EQ(cityNames(panel().searchCities), QStringList{QString::fromUtf8("Gérone")});
    EXPECT_EQ(cityNames(panel().displayedServers), QStringList{QString::fromUtf8("Gérone")});
    search(QStringLiteral("gerone"));
    EXPECT_TRUE(panel().searchCities.isEmpty()) << "no folding of accents";
}

// The expansion set by the view survives a search that still yields the group. After "a" only
// Andorra matches, and no group comes back expanded.
TEST_F(SearchScene, TheViewModelNeverExpandsAGroupButKeepsTheViewsExpansion)
{
    search(QStringLiteral("sw"));
    ConnectionPanelState expanded = panel();
    expanded.searchCountryGroups.first().isExpanded = true;
    viewModel->setConnectionPanelState(expanded);

    search(QStringLiteral("swi"));
    EXPECT_EQ(groupLines(panel().searchCountryGroups), QStringList{QStringLiteral("Switzerland+: Bern, Bern, Zurich")});
    search(QStringLiteral("a"));
    for (const CountryGroup &group : panel().searchCountryGroups)
        EXPECT_FALSE(group.isExpanded) << group.country.toStdString();
}

TEST_F(SearchScene, ClearingTheTextShowsEverythingAgain)
{
    search(QStringLiteral("zur"));
    search(QString());
    EXPECT_FALSE(panel().isSearchActive);
    EXPECT_EQ(panel().displayedServers, panel().allServers);
    EXPECT_TRUE(panel().searchCountryGroups.isEmpty() && panel().searchCities.isEmpty());
}

namespace {

// Favourites: A and B in country X, C in country Y.
class FavouritesScene : public testing::Test
{
protected:
    // A and B share country X, so starring one country covers two cities.
    void SetUp() override
    {
        scene.servers->setServers({a, b, c});
        viewModel = scene.make();
        MapScene::settle();
    }
    QStringList favourites()
    {
        // Settles first so the published list reflects the last toggle.
        MapScene::settle();
        return cityNames(viewModel->favoriteServersPublished());
    }

    MapScene scene;
    const ServerObjectPtr a = place("Alpha", "Xland", "A1", "X");
    const ServerObjectPtr b = place("Beta", "Xland", "B1", "X");
    const ServerObjectPtr c = place("Gamma", "Yland", "C1", "Y");
    std::unique_ptr<MapViewModel> viewModel;
};

} // namespace

// The second argument selects the country. Starring A's country makes B a favourite both as city
// and as country, while starring C as a city leaves its country unstarred.
TEST_F(FavouritesScene, AStarredCountryStarsItsCitiesButNotTheReverse)
{
    viewModel->toggleFavorite(*a, true);
    EXPECT_TRUE(viewModel->isFavorite(*b, false));
    EXPECT_TRUE(viewModel->isFavorite(*b, true));
    EXPECT_EQ(favourites(), (QStringList{"Alpha", "Beta"}));

    viewModel->toggleFavorite(*c, false);
    EXPECT_TRUE(viewModel->isFavorite(*c, false));
    EXPECT_FALSE(viewModel->isFavorite(*c, true));
}

// Unstarring B as a city removes the X country code, so A loses its star too and nothing stays
// published.
TEST_F(FavouritesScene, UnstarringACityStarredThroughItsCountryUnstarsTheCountry)
{
    viewModel->toggleFavorite(*a, true);
    viewModel->toggleFavorite(*b, false);
    EXPECT_FALSE(viewModel->isFavorite(*a, false));
    EXPECT_TRUE(scene.store->favoriteCountryCodes().isEmpty());
    EXPECT_TRUE(favourites().isEmpty());
}

// The second toggle of A as a city removes its city code, but A stays a favourite through the
// country starred in between.
TEST_F(FavouritesScene, ACityStarredTwiceStaysStarredThroughItsCountry)
{
    viewModel->toggleFavorite(*a, false);
    viewModel->toggleFavorite(*a, true);
    viewModel->toggleFavorite(*a, false);
    EXPECT_TRUE(scene.store->favoriteCityCodes().isEmpty());
    EXPECT_TRUE(viewModel->isFavorite(*a, false));
}

// A first toggle appends the country code and a second removes it.
TEST_F(FavouritesScene, ACountryToggledTwiceIsAppendedThenRemoved)
{
    viewModel->toggleFavorite(*c, true);
    EXPECT_EQ(scene.store->favoriteCountryCodes(), QStringList{QStringLiteral("Y")});
    viewModel->toggleFavorite(*c, true);
    EXPECT_TRUE(scene.store->favoriteCountryCodes().isEmpty());
}

// An unknown code and a duplicate stay in the store, and a new code is appended. The published
// list still shows each location once, in catalogue order.
TEST_F(FavouritesScene, StoredCodesWithoutALocationStayStored)
{
    scene.store->setFavoriteCityCodes({QStringLiteral("GONE"), QStringLiteral("C1"), QStringLiteral("C1")});
    EXPECT_EQ(favourites(), QStringList{QStringLiteral("Gamma")});
    viewModel->toggleFavorite(*a, false);
    EXPECT_EQ(scene.store->favoriteCityCodes(),
              (QStringList{QStringLiteral("GONE"), QStringLiteral("C1"), QStringLiteral("C1"), QStringLiteral("A1")}));
    EXPECT_EQ(favourites(), (QStringList{"Alpha", "Gamma"})) << "in catalogue order, once each";
}

// Stored Beta has code OLD yet maps to b, while the stored "gamma" with code C1 matches nothing.
// Recents are therefore matched by exact city name with country, not by city code, and unmatched
// entries are dropped.
TEST_F(FavouritesScene, RecentsAreTheCataloguesLocationsOfTheStoredEntries)
{
    const ServerObjectPtr storedBeta = place("Beta", "Xland", "OLD", "X");
    const ServerObjectPtr storedGone = place("Delta", "Xland", "D1", "X");
    const ServerObjectPtr storedGammaCased = place("gamma", "Yland", "C1", "Y");
    scene.recents->setRecentConnections({storedBeta, storedGone, storedGammaCased});
    scene.servers->setServers({a, b, c});
    MapScene::settle();

    const QList<ServerObjectPtr> recents = viewModel->output().connectionPanelState.recentConnections;
    ASSERT_EQ(recents.size(), 1);
    EXPECT_EQ(recents.first(), b) << "the catalogue's location, not the stored copy";
}

// Publishing a connected state records C as a recent, and the sign-out empties both the panel and
// the service.
TEST_F(FavouritesScene, SigningOutClearsTheRecents)
{
    scene.publish(VPNConnectionState::connected(c));
    ASSERT_EQ(viewModel->output().connectionPanelState.recentConnections.size(), 1);
    scene.auth->setAuthorized(false);
    MapScene::settle();
    EXPECT_TRUE(viewModel->output().connectionPanelState.recentConnections.isEmpty());
    EXPECT_TRUE(scene.recents->getRecentConnections().isEmpty());
}

namespace {

struct DisplayNameCase
{
    const char *name;
    const char *countryCode;
    const char *country;
    const char *expected;
};

class CountryDisplayName : public testing::TestWithParam<DisplayNameCase>
{
};

} // namespace

TEST_P(CountryDisplayName, SpellsOutTheEmirates)
{
    const DisplayNameCase &c = GetParam();
    // The group has no servers; only its country name and code feed the display name.
    const CountryGroup group{QString::fromUtf8(c.country), QString::fromUtf8(c.countryCode), {}, false};
    EXPECT_EQ(group.countryDisplayName(), QString::fromUtf8(c.expected));
}

// ARE, AE and UAE as codes give the full name, as does a name equal to "uae" in any case.
// Lowercase "ae" alone does not, and other countries and the empty name pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    MapLists, CountryDisplayName,
    testing::Values(DisplayNameCase{"alpha3", "ARE", "Emirates", "United Arab Emirates"},
                    DisplayNameCase{"alpha2", "AE", "", "United Arab Emirates"},
                    DisplayNameCase{"abbreviation", "UAE", "x", "United Arab Emirates"},
                    DisplayNameCase{"lowerCodeNamedUae", "ae", "uae", "United Arab Emirates"},
                    DisplayNameCase{"lowerCodeOtherName", "ae", "Arab Emirates", "Arab Emirates"},
                    DisplayNameCase{"fullNameOtherCode", "XX", "United Arab Emirates", "United Arab Emirates"},
                    DisplayNameCase{"anyOtherCountry", "DEU", "Germany", "Germany"},
                    DisplayNameCase{"empty", "", "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

// The last check makes sure the smart-connect key resolves to a text rather than to the key
// itself.
TEST(ConnectionButtonTitles, EachStateHasItsKeysText)
{
    const LocalizableTable texts = R::string().localizable();
    const ServerObjectPtr somewhere = place("Oslo", "Norway", "OSL", "NOR");
    EXPECT_EQ(ConnectionButtonState::connecting(nullptr).buttonText(), texts.cancel().text());
    EXPECT_EQ(ConnectionButtonState::connected(somewhere).buttonText(), texts.disconnect().text());
    EXPECT_EQ(ConnectionButtonState::connectedOtherSelected(somewhere).buttonText(), texts.cancel().text());
    EXPECT_EQ(ConnectionButtonState::switching(somewhere).buttonText(), texts.cancel().text());
    EXPECT_EQ(ConnectionButtonState::paused(somewhere).buttonText(), texts.resume().text());
    EXPECT_EQ(ConnectionButtonState::login().buttonText(), texts.login().text());
    EXPECT_EQ(ConnectionButtonState::smartConnect().buttonText(), texts.smart_connect().text());
    EXPECT_NE(texts.smart_connect().text(), QStringLiteral("smart_connect")) << "the table has the key";
}
