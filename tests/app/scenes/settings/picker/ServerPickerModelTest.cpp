/*
 * Tests the server picker model as a state machine driven through dispatchInput: a tap opens it,
 * typed text filters the rows, choosing a row writes the selection through the owner's callback,
 * and every closing starts timers on a manual clock. The fixtures replace the localized lookup
 * with an echo of the key, so expected rows read as "key" or "key(argument)" in any language.
 * shape flattens the row list to one string per row so a whole list compares at once. The Picker
 * fixture records each written selection, whether the picker was still open at that moment, and
 * feeds the selection back as the picker's own.
 */
#include <gtest/gtest.h>

#include "app/scenes/settings/picker/ServerPickerModel.h"
#include "text/Localized.h"
#include "tests/app/scenes/settings/picker/PickerGroups.h"
#include "tests/support/ManualClock.h"
#include "tests/support/PreferredLanguagesScope.h"

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Input = ServerPickerModel::Input;
using Phase = ServerPickerModel::Phase;

namespace {

// Texts as "key" or "key(argument)", so the tests read the same in every language.
class PickerTexts : public testing::Test
{
protected:
    void SetUp() override
    {
        // With no arguments the key comes back unchanged; otherwise only the first argument is
        // appended in parentheses, so count_cities with 3 becomes "count_cities(3)" and any
        // further arguments are dropped.
        setLocalizedLookup([](const QString &key, const QVariantList &arguments) {
            return arguments.isEmpty() ? key : key + u'(' + arguments.first().toString() + u')';
        });
    }
    // Clears the lookup installed in SetUp so the echo does not carry into the next test.
    void TearDown() override { setLocalizedLookup({}); }
};

// The list as one line per row.
QStringList shape(const ServerPickerRows &rows)
{
    QStringList lines;
    for (const ServerPickerRow &row : rows.rows()) {
        // Each kind gets a pattern no other kind uses: single servers join title and subtitle with
        // "/", countries with a space (the subtitle being the city count), and cities are indented
        // by two spaces. There is no default branch, so a kind not listed here adds no line.
        switch (row.kind) {
        case ServerPickerRowKind::Fastest:
            lines << QStringLiteral("fastest");
            break;
        case ServerPickerRowKind::Separator:
            lines << QStringLiteral("--");
            break;
        case ServerPickerRowKind::Header:
            lines << u"# "_s + row.title;
            break;
        case ServerPickerRowKind::SingleServer:
            lines << row.title + u'/' + row.subtitle;
            break;
        case ServerPickerRowKind::Country:
            lines << row.title + u' ' + row.subtitle;
            break;
        case ServerPickerRowKind::City:
            lines << u"  "_s + row.title;
            break;
        case ServerPickerRowKind::NoResults:
            lines << QStringLiteral("no results");
            break;
        }
    }
    return lines;
}

// Six countries in a fixed order. Japan has one city, so it shows as a single server row; Nowhere
// has none; Austria's Bregenz reuses Tokyo's code to cover duplicate codes. The emirates code is a
// parameter so the search cases can try other codes.
QList<ServerDropdownGroup> world(const QString &emiratesCode = QStringLiteral("AE"))
{
    return pickerGroups({
        {"Germany", "DE", {{"Berlin", "de-ber"}, {"Frankfurt", "de-fra"}, {"Munich", "de-muc"}}},
        {"Japan", "JP", {{"Tokyo", "jp-tyo"}}},
        {"Trucial Coast", emiratesCode, {{"Dubai", "ae-dxb"}, {"Abu Dhabi", "ae-auh"}}},
        {"United States", "US", {{"New York", "us-nyc"}, {"Newark", "us-ewr"}, {"Los Angeles", "us-lax"}}},
        {"Nowhere", "XX", {}},
        {"Austria", "AT", {{"Vienna", "at-vie"}, {"Bregenz", "jp-tyo"}}},
    });
}

// The unfiltered list: the fastest row, a separator, the all_countries header, then every group in
// list order. Japan appears as one server row and every other country is folded with its city
// count, including Nowhere at 0.
const QStringList allCountries{"fastest",
                               "--",
                               "# all_countries",
                               "Germany count_cities(3)",
                               "Japan/Tokyo",
                               "Trucial Coast count_cities(2)",
                               "United States count_cities(3)",
                               "Nowhere count_cities(0)",
                               "Austria count_cities(2)"};

class Picker : public PickerTexts
{
protected:
    // The base SetUp runs first so the echo lookup is already in place when the groups are set and
    // the rows are built.
    void SetUp() override
    {
        PickerTexts::SetUp();
        picker.setServerGroups(world());
        picker.setFocusReset([this] { ++focusResets; });
    }

    // Called while the picker is open, this tap closes it instead.
    void tap() { picker.dispatchInput(Input::TapTrigger); }
    void open()
    {
        tap();
        // A fatal assertion in a helper returns only from the helper, so a test that fails to open
        // still runs on.
        ASSERT_EQ(picker.phase(), Phase::Open);
    }
    void type(const QString &text) { picker.dispatchInput(Input::ChangeSearchText, text); }
    // Linear search by hoverId. When no row matches it records a non-fatal failure and returns -1,
    // which choose then sends as the row index.
    int rowOf(const QString &hoverId) const
    {
        const QList<ServerPickerRow> &rows = picker.rows().rows();
        for (int at = 0; at < rows.size(); ++at) {
            if (rows.at(at).hoverId == hoverId)
                return at;
        }
        ADD_FAILURE() << "no row " << hoverId.toStdString();
        return -1;
    }
    void choose(const QString &hoverId) { picker.dispatchInput(Input::ChooseRow, rowOf(hoverId)); }
    // Hover ids of the rows flagged isMarked, in list order; the same id can appear twice.
    QStringList marked() const
    {
        QStringList ids;
        for (const ServerPickerRow &row : picker.rows().rows()) {
            if (row.isMarked)
                ids << row.hoverId;
        }
        return ids;
    }

    // Declared before picker, so the clock already exists when it is handed to picker's
    // constructor; members are built in declaration order.
    ManualClock clock;
    QList<ServerDropdownSelection> written;
    // Set by the writer callback, so it tells whether the picker was still expanded while the
    // selection was being written.
    bool openWhenWritten = false;
    // Counts calls of the focus-reset callback set in SetUp.
    int focusResets = 0;
    // Plays the owner: it notes whether the picker was expanded, records the selection, then sets
    // it back on the picker. Without that last step the marks and the trigger would never follow a
    // choice.
    ServerPickerModel picker{clock, [this](const ServerDropdownSelection &selection) {
                                 openWhenWritten = picker.state().isExpanded;
                                 written.append(selection);
                                 picker.setSelection(selection);
                             }};
};

struct SearchCase
{
    const char *name;
    QString query;
    QStringList rows;
    // Defaults to the code used by world(), so only the alias cases need to set it.
    QString emiratesCode = QStringLiteral("AE");
};
class PickerSearch : public PickerTexts, public testing::WithParamInterface<SearchCase>
{
};

} // namespace

// A fresh picker with an empty writer, built with the case's emirates code, opened, then given the
// query; the whole row list is compared.
TEST_P(PickerSearch, ListsTheFastestRowThenTheMatchingCountriesAndCities)
{
    const SearchCase &c = GetParam();
    ManualClock clock;
    ServerPickerModel picker(clock, {});
    picker.setServerGroups(world(c.emiratesCode));
    picker.dispatchInput(Input::TapTrigger);
    picker.dispatchInput(Input::ChangeSearchText, c.query);
    EXPECT_EQ(shape(picker.rows()), c.rows);
}

// Blanks, tabs, the no-break and the ideographic space count as an empty query, but a line break,
// even at the end, is not trimmed. Matching ignores case. A country whose name matches keeps every
// city, two matching cities of one country become a country row, and a single matching city
// becomes a "Country/City" row. Japan, although its name contains "an", lands among the cities.
// The emirates words match only for the codes AE, UAE and ARE, and not for lower-case "ae". Server
// codes are not searched, and a country without cities is dropped.
INSTANTIATE_TEST_SUITE_P(
    Picker, PickerSearch,
    testing::Values(
        SearchCase{"empty", "", allCountries},
        SearchCase{"blanksAndTabs", u" \t\u00A0\u3000 "_s, allCountries},
        SearchCase{"lineBreakIsNoBlank", "\n", {"fastest", "--", "no results"}},
        SearchCase{"lineBreakStaysInside", "tokyo\n", {"fastest", "--", "no results"}},
        SearchCase{"capitals", "TOKYO", {"fastest", "--", "# cities_with_count(1)", "Japan/Tokyo"}},
        SearchCase{"padded", u"\t tokyo  "_s, {"fastest", "--", "# cities_with_count(1)", "Japan/Tokyo"}},
        SearchCase{"oneCityOfACountryIsACityRow", "ber", {"fastest", "--", "# cities_with_count(1)", "Germany/Berlin"}},
        SearchCase{"twoCitiesOfACountryAreACountryRow", "new",
                   {"fastest", "--", "# countries_with_count(1)", "United States count_cities(2)"}},
        SearchCase{"countryNameKeepsEveryCity", "germ",
                   {"fastest", "--", "# countries_with_count(1)", "Germany count_cities(3)"}},
        SearchCase{"bothSectionsCountGroupsWithOneSeparator", "an",
                   {"fastest", "--", "# countries_with_count(1)", "Germany count_cities(3)", "--",
                    "# cities_with_count(2)", "Japan/Tokyo", "United States/Los Angeles"}},
        SearchCase{"uaeForAE", "uae", {"fastest", "--", "# countries_with_count(1)", "Trucial Coast count_cities(2)"}},
        SearchCase{"arabForUAE", "Arab", {"fastest", "--", "# countries_with_count(1)", "Trucial Coast count_cities(2)"},
                   "UAE"},
        SearchCase{"emiratesForARE", "emirates",
                   {"fastest", "--", "# countries_with_count(1)", "Trucial Coast count_cities(2)"}, "ARE"},
        SearchCase{"noWordsForLowerCaseAe", "emirates", {"fastest", "--", "no results"}, "ae"},
        SearchCase{"codeIsNotSearched", "us-", {"fastest", "--", "no results"}},
        SearchCase{"countryWithoutCitiesIsLeftOut", "nowhere", {"fastest", "--", "no results"}},
        SearchCase{"nothing", "zzz", {"fastest", "--", "no results"}},
        SearchCase{"thousandsOfCharacters", QString(20000, u'a'), {"fastest", "--", "no results"}}),
    [](const auto &info) { return std::string(info.param.name); });

// No groups and no tap: the rows are built even while closed, and any non-blank query gives the
// no-results row.
TEST_F(PickerTexts, AnEmptyServerListShowsTheHeaderAloneOrNoResults)
{
    ManualClock clock;
    ServerPickerModel picker(clock, {});
    EXPECT_EQ(shape(picker.rows()), QStringList({"fastest", "--", "# all_countries"}));
    picker.dispatchInput(Input::ChangeSearchText, QStringLiteral("a"));
    EXPECT_EQ(shape(picker.rows()), QStringList({"fastest", "--", "no results"}));
}

// A known code takes the flag of the first group in list order holding it, together with the city
// name. The lookup is case-sensitive, so "JP-TYO" falls back to the globe and the raw code, as an
// unknown code does. Setting groups later resolves the selection that is already held again.
TEST_F(Picker, TheTriggerShowsTheBoltTheFirstHoldersFlagAndCityOrTheGlobeWithTheCode)
{
    struct Expected
    {
        ServerDropdownSelection selection;
        int icon;
        QString flag;
        QString text;
    };
    for (const Expected &e : {
             Expected{ServerDropdownSelection::fastest(), ServerPickerModel::FastestIcon, "", "fastest_server"},
             Expected{ServerDropdownSelection::server("de-fra"), ServerPickerModel::FlagIcon, "DE", "Frankfurt"},
             // also Austria's Bregenz carries it: the first in list order decides
             Expected{ServerDropdownSelection::server("jp-tyo"), ServerPickerModel::FlagIcon, "JP", "Tokyo"},
             Expected{ServerDropdownSelection::server("JP-TYO"), ServerPickerModel::GlobeIcon, "", "JP-TYO"},
             Expected{ServerDropdownSelection::server("zz-gone"), ServerPickerModel::GlobeIcon, "", "zz-gone"},
         }) {
        picker.setSelection(e.selection);
        EXPECT_EQ(picker.state().triggerIcon, e.icon) << e.text.toStdString();
        EXPECT_EQ(picker.state().triggerFlagCode, e.flag);
        EXPECT_EQ(picker.state().triggerText, e.text);
    }
    picker.setSelection(ServerDropdownSelection::server("zz-gone"));
    picker.setServerGroups(pickerGroups({{"Zed", "ZZ", {{"Gone", "zz-gone"}}}}));  // the list arrives later
    EXPECT_EQ(picker.state().triggerText, "Gone");
    EXPECT_EQ(picker.state().triggerFlagCode, "ZZ");
}

namespace {
// The three ways the tests close an open picker: tapping the trigger again, a press outside that
// closes the popover, or choosing Tokyo's row.
enum class Closer { trigger, pressOutside, choice };
class PickerClosing : public Picker, public testing::WithParamInterface<Closer>
{
protected:
    void closeBy(Closer closer)
    {
        switch (closer) {
        case Closer::trigger:
            tap();
            break;
        case Closer::pressOutside:
            picker.dispatchInput(Input::PopoverClosed);
            break;
        case Closer::choice:
            choose(QStringLiteral("single_jp-tyo"));
            break;
        }
    }
};
} // namespace

// Closing puts the picker in CoolingDown for 300 ms. The tap at 0 ms and the one at 290 ms are
// ignored and do not restart the wait, so 10 ms more reaches Closed, and only then does a tap open
// it.
TEST_P(PickerClosing, IgnoresTheTriggerFor300msAfterClosing)
{
    open();
    closeBy(GetParam());
    EXPECT_FALSE(picker.state().isExpanded);
    EXPECT_EQ(picker.phase(), Phase::CoolingDown);
    tap();  // the click that closed it lands here
    clock.advance(290ms);
    tap();
    EXPECT_EQ(picker.phase(), Phase::CoolingDown);
    clock.advance(10ms);
    EXPECT_EQ(picker.phase(), Phase::Closed);
    tap();
    EXPECT_EQ(picker.phase(), Phase::Open);
}

// The focus reset fires exactly at 50 ms, and by 300 ms no timer is left. The second round opens
// at 49 + 1 + 250 = 300 ms after the first closing, just when its cooldown has run out, so each
// closing repeats the same timing.
TEST_P(PickerClosing, DropsTheFocus50msLaterAndRunsOutItsTimersForEveryClosing)
{
    for (int closing = 1; closing <= 2; ++closing) {
        open();
        closeBy(GetParam());
        clock.advance(49ms);
        EXPECT_EQ(focusResets, closing - 1);
        clock.advance(1ms);
        EXPECT_EQ(focusResets, closing);
        clock.advance(250ms);
        EXPECT_EQ(clock.activeTimers(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Picker, PickerClosing, testing::Values(Closer::trigger, Closer::pressOutside, Closer::choice),
                         [](const auto &info) {
                             switch (info.param) {
                             case Closer::trigger:
                                 return "Trigger";
                             case Closer::pressOutside:
                                 return "PressOutside";
                             case Closer::choice:
                                 return "Choice";
                             }
                             // Reached only for a value outside the enum.
                             return "";
                         });

// Before closing, the rows are the fastest row, the separator, the header, United States and its
// two matching cities, 6 in all. The 300 ms wait ends the cooldown so the reopening tap counts.
// After reopening, the search and the unfolded set are reset but the hover is kept.
TEST_F(Picker, ReopeningStartsFromAnEmptySearchWithEveryCountryFolded)
{
    open();
    type(QStringLiteral("new"));
    picker.dispatchInput(Input::ToggleCountry, QStringLiteral("US"));
    picker.dispatchInput(Input::HoverEntered, QStringLiteral("country_US"));
    EXPECT_EQ(shape(picker.rows()).size(), 6);
    tap();
    clock.advance(300ms);
    open();
    EXPECT_EQ(picker.state().searchText, "");
    EXPECT_TRUE(picker.expandedCountries().isEmpty());
    EXPECT_EQ(shape(picker.rows()), allCountries);
    EXPECT_EQ(picker.state().hoveredItem, "country_US");  // closing leaves the hover alone
}

// Unfolded cities follow their country in group order, and a second toggle folds the country
// again. XX unfolds to no rows but stays in expandedCountries. While searching, an unfolded
// country shows only its matching cities.
TEST_F(Picker, UnfoldingShowsACountrysCitiesBelowItAndTheCountAndButtonToggleTheSameCountry)
{
    open();
    picker.dispatchInput(Input::ToggleCountry, QStringLiteral("DE"));
    picker.dispatchInput(Input::ToggleCountry, QStringLiteral("US"));
    EXPECT_EQ(shape(picker.rows()),
              QStringList({"fastest", "--", "# all_countries", "Germany count_cities(3)", "  Berlin", "  Frankfurt",
                           "  Munich", "Japan/Tokyo", "Trucial Coast count_cities(2)", "United States count_cities(3)",
                           "  New York", "  Newark", "  Los Angeles", "Nowhere count_cities(0)",
                           "Austria count_cities(2)"}));
    picker.dispatchInput(Input::ToggleCountry, QStringLiteral("DE"));
    picker.dispatchInput(Input::ToggleCountry, QStringLiteral("XX"));  // unfolds to nothing
    EXPECT_EQ(shape(picker.rows()),
              QStringList({"fastest", "--", "# all_countries", "Germany count_cities(3)", "Japan/Tokyo",
                           "Trucial Coast count_cities(2)", "United States count_cities(3)", "  New York", "  Newark",
                           "  Los Angeles", "Nowhere count_cities(0)", "Austria count_cities(2)"}));
    EXPECT_EQ(picker.expandedCountries(), QSet<QString>({"US", "XX"}));

    type(QStringLiteral("new"));  // a search copy unfolds to its matching cities only
    EXPECT_EQ(shape(picker.rows()), QStringList({"fastest", "--", "# countries_with_count(1)",
                                                 "United States count_cities(2)", "  New York", "  Newark"}));
}

// With Germany folded, Frankfurt has no visible row, so nothing is marked. When two rows carry the
// chosen code, both are marked. An unknown code marks nothing.
TEST_F(Picker, TheMarkIsOnTheFastestRowOrOnTheChosenCitysOwnRowNeverOnACountry)
{
    open();
    EXPECT_EQ(marked(), QStringList({"fastest"}));
    picker.setSelection(ServerDropdownSelection::server("jp-tyo"));
    EXPECT_EQ(marked(), QStringList({"single_jp-tyo"}));
    picker.setSelection(ServerDropdownSelection::server("de-fra"));
    EXPECT_EQ(marked(), QStringList());  // inside a folded country
    picker.dispatchInput(Input::ToggleCountry, QStringLiteral("DE"));
    EXPECT_EQ(marked(), QStringList({"server_de-fra"}));
    picker.dispatchInput(Input::ToggleCountry, QStringLiteral("AT"));  // Bregenz shares Tokyo's code
    picker.setSelection(ServerDropdownSelection::server("jp-tyo"));
    EXPECT_EQ(marked(), QStringList({"single_jp-tyo", "server_jp-tyo"}));
    picker.setSelection(ServerDropdownSelection::server("zz-gone"));
    EXPECT_EQ(marked(), QStringList());
    type(QStringLiteral("tokyo"));
    picker.setSelection(ServerDropdownSelection::fastest());
    EXPECT_EQ(marked(), QStringList({"fastest"}));  // the fastest row stays while searching
}

// Every choice writes exactly once while the picker is still expanded, and it is closed
// afterwards. A country row writes the first city of the list it shows: Berlin unfiltered, New
// York within the "new" copy. The 300 ms wait before each open clears the cooldown left by the
// previous choice.
TEST_F(Picker, ChoosingWritesTheOwnersValueFirstThenCloses)
{
    struct Choice
    {
        QString row;
        QString search;
        ServerDropdownSelection expected;
    };
    for (const Choice &c : {
             Choice{"fastest", "", ServerDropdownSelection::fastest()},  // already chosen: written again
             Choice{"single_jp-tyo", "", ServerDropdownSelection::server("jp-tyo")},
             Choice{"country_DE", "", ServerDropdownSelection::server("de-ber")},
             Choice{"single_us-ewr", "newark", ServerDropdownSelection::server("us-ewr")},  // a country as a city
             Choice{"country_US", "new", ServerDropdownSelection::server("us-nyc")},
         }) {
        written.clear();
        clock.advance(300ms);
        open();
        type(c.search);
        choose(c.row);
        ASSERT_EQ(written.size(), 1) << c.row.toStdString();
        EXPECT_EQ(written.first(), c.expected) << c.row.toStdString();
        EXPECT_TRUE(openWhenWritten);
        EXPECT_FALSE(picker.state().isExpanded);
    }
    clock.advance(300ms);
    open();
    picker.dispatchInput(Input::ToggleCountry, QStringLiteral("AT"));
    choose(QStringLiteral("server_jp-tyo"));  // Bregenz
    EXPECT_EQ(written.last(), ServerDropdownSelection::server("jp-tyo"));
}

// A country without cities, the header at index 2 and the out-of-range index 500 write nothing and
// leave the picker open.
TEST_F(Picker, ACountryWithoutCitiesChoosesNothingAndStaysOpen)
{
    open();
    choose(QStringLiteral("country_XX"));
    picker.dispatchInput(Input::ChooseRow, 2);  // the header
    picker.dispatchInput(Input::ChooseRow, 500);
    EXPECT_TRUE(written.isEmpty());
    EXPECT_EQ(picker.phase(), Phase::Open);
}

// Entering always sets the hovered item, but leaving clears it only when it names the current one.
// The picker is never opened here, so hover does not depend on the phase.
TEST_F(Picker, HoverLightsTheEnteredRowAndALeaveClearsOnlyItsOwnRow)
{
    const auto enter = [&](const char *id) { picker.dispatchInput(Input::HoverEntered, QString::fromLatin1(id)); };
    const auto leave = [&](const char *id) { picker.dispatchInput(Input::HoverLeft, QString::fromLatin1(id)); };
    enter("fastest");
    enter("single_jp-tyo");  // Qt reports the entered row before the one left
    leave("fastest");
    EXPECT_EQ(picker.state().hoveredItem, "single_jp-tyo");
    leave("single_jp-tyo");
    enter("country_DE");
    EXPECT_EQ(picker.state().hoveredItem, "country_DE");
    leave("country_DE");  // the pointer left the list
    EXPECT_EQ(picker.state().hoveredItem, "");
    enter("server_de-ber");
    enter("server_de-fra");
    leave("server_de-fra");
    leave("server_de-ber");
    EXPECT_EQ(picker.state().hoveredItem, "");
}

// No echo fixture here, so real translations are used. Row 2 is the all_countries header, and the
// trigger text matches the fastest row's title.
TEST(PickerLanguage, TheTriggerAndTheListFollowALanguageSwitch)
{
    PreferredLanguagesScope english({QStringLiteral("en")});
    ManualClock clock;
    ServerPickerModel picker(clock, {});
    const QString englishFastest = picker.state().triggerText;
    const QString englishHeader = picker.rows().rows().at(2).title;
    PreferredLanguagesScope arabic({QStringLiteral("ar")});
    EXPECT_NE(picker.state().triggerText, englishFastest);
    EXPECT_EQ(picker.state().triggerText, picker.rows().rows().first().title);
    EXPECT_NE(picker.rows().rows().at(2).title, englishHeader);
}

// filtered returns copies: "New" keeps the United States' id but only its 2 matching servers,
// while the stored group still has 3. An empty query returns the groups unfiltered, in order.
TEST(PickerSearchCopies, KeepTheirGroupsIdentityAndLeaveTheGroupsWhole)
{
    const ServerPickerSearch search(world());
    const QList<ServerDropdownGroup> found = search.filtered(ServerPickerSearch::query(QStringLiteral("New")));
    ASSERT_EQ(found.size(), 1);
    const ServerDropdownGroup &states = search.groups().at(3);
    EXPECT_EQ(found.first().id, states.id);
    EXPECT_EQ(found.first().servers.size(), 2);
    EXPECT_EQ(states.servers.size(), 3);
    EXPECT_EQ(search.filtered(QString()).first().id, search.groups().first().id);
}
