/*
 * Checks every in-window AlertState case against a table of its expected id, symbol, icon colour,
 * title, message, button arrangement and buttons. Each parameter's make builds the state with
 * callbacks that count into a shared Calls record; the test clears that record before pressing
 * each button and then compares it with what that button should call. Expected texts are looked up
 * from the localizable table under an Arabic preference when checked, so expected and actual
 * strings come from the same catalogue. Further tests show that one case shares its id whatever it
 * carries and that a copy keeps callbacks alive after the original is gone.
 */
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/alerts/AlertState.h"
#include "text/TextCatalog.h"
#include "tests/support/PreferredLanguagesScope.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::StringLiterals;

namespace {
// What the callbacks of a state were called with.
struct Calls
{
    // Counts confirm and cancel calls; modes records, in order, the raw values passed to the
    // auto-connect choice.
    int confirms = 0;
    int cancels = 0;
    std::vector<int> modes;
    // The defaulted comparison lets EXPECT_EQ compare a whole record, including the order of
    // modes.
    bool operator==(const Calls &) const = default;
};

using Texts = std::function<QString(const LocalizableTable &)>;

struct ButtonCase
{
    // Produces the text from whichever table it is handed, so it follows the language scope in
    // force when checked.
    Texts title;
    AlertButtonStyle::Value style;
    Calls pressed;  // what pressing it calls
};

struct StateCase
{
    const char *name;
    // make receives the shared record so the callbacks it wires can count into it.
    std::function<AlertState(std::shared_ptr<Calls>)> make;
    const char *id;
    const char *symbol;
    AlertIconColor::Value iconColor;
    Texts title;
    Texts message;
    AlertButtonArrangement::Value arrangement;
    std::vector<ButtonCase> buttons;
};

class InWindowAlertState : public testing::TestWithParam<StateCase>
{};

std::function<void()> confirm(const std::shared_ptr<Calls> &calls)
{
    // Captures the shared_ptr by value, so the record lives as long as the state keeps the
    // callback.
    return [calls] { ++calls->confirms; };
}

std::function<void()> cancel(const std::shared_ptr<Calls> &calls)
{
    return [calls] { ++calls->cancels; };
}

// Builds a Texts that reads the given key from the table passed to it.
#define TEXT(key) [](const LocalizableTable &t) { return t.key().text(); }
// Expected records for a press that calls nothing, confirms once, or cancels once.
const Calls nothing;
const Calls confirmed{1, 0, {}};
const Calls cancelled{0, 1, {}};
} // namespace

TEST_P(InWindowAlertState, ShowsItsCaseWithItsButtonsInOrder)
{
    const StateCase &c = GetParam();
    PreferredLanguagesScope arabic({u"ar"_s});
    const LocalizableTable texts = R::string().localizable();
    const auto calls = std::make_shared<Calls>();
    const AlertState state = c.make(calls);
    EXPECT_EQ(state.id(), QString::fromLatin1(c.id));
    EXPECT_EQ(state.symbol(), QString::fromLatin1(c.symbol));
    EXPECT_EQ(state.iconColor(), c.iconColor);
    EXPECT_EQ(state.title(), c.title(texts));
    EXPECT_EQ(state.message(), c.message(texts));
    EXPECT_EQ(state.arrangement(), c.arrangement);
    const QList<AlertState::Button> buttons = state.buttons();
    ASSERT_EQ(buttons.size(), qsizetype(c.buttons.size()));
    for (int i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buttons.at(i).title, c.buttons.at(i).title(texts));
        EXPECT_EQ(buttons.at(i).style, c.buttons.at(i).style);
        *calls = {};
        state.press(i);
        EXPECT_EQ(*calls, c.buttons.at(i).pressed);
    }
}

INSTANTIATE_TEST_SUITE_P(AlertState, InWindowAlertState, testing::Values(
    StateCase{"autoConnect",
              [](auto calls) {
                  // Pushes the chosen option's raw value; each button's expected modes holds the
                  // matching AutoConnectOption constant.
                  return AlertState::autoConnect([calls](AutoConnectOption mode) { calls->modes.push_back(mode.rawValue()); });
              },
              "autoConnect", "gear", AlertIconColor::Blue, TEXT(autoconnect_settings),
              TEXT(choose_when_vpn_should_connect_automatically), AlertButtonArrangement::Column,
              {{TEXT(always), AlertButtonStyle::Primary, {0, 0, {AutoConnectOption::always}}},
               {TEXT(on_wifi_only), AlertButtonStyle::Secondary, {0, 0, {AutoConnectOption::onWiFi}}},
               {TEXT(cancel), AlertButtonStyle::Cancel, nothing}}},
    StateCase{"configurationChange",
              [](auto calls) { return AlertState::autoConnectConfigurationChangeWarning(confirm(calls), cancel(calls)); },
              "autoConnectConfigurationChangeWarning", "gear.badge.questionmark", AlertIconColor::Orange, TEXT(attention),
              TEXT(autoconnect_restart_required), AlertButtonArrangement::Row,
              {{TEXT(cancel), AlertButtonStyle::Secondary, cancelled}, {TEXT(ok), AlertButtonStyle::Primary, confirmed}}},
    StateCase{"connectionError", [](auto) { return AlertState::connectionError(u"Server refused"_s); },
              "connectionError", "exclamationmark.triangle", AlertIconColor::Red, TEXT(connection_failed),
              [](const LocalizableTable &) { return u"Server refused"_s; }, AlertButtonArrangement::Single,
              {{TEXT(ok), AlertButtonStyle::Primary, nothing}}},
    StateCase{"disconnectWarning",
              [](auto calls) { return AlertState::autoConnectDisconnectWarning(confirm(calls), cancel(calls)); },
              "autoConnectDisconnectWarning", "gear.badge.questionmark", AlertIconColor::Orange,
              TEXT(autoconnect_is_enabled), TEXT(alert_state_1), AlertButtonArrangement::Row,
              {{TEXT(keep_autoconnect), AlertButtonStyle::Secondary, cancelled},
               {TEXT(disable_autoconnect), AlertButtonStyle::Destructive, confirmed}}},
    StateCase{"serverSwitchWarning",
              [](auto calls) { return AlertState::autoConnectServerSwitchWarning(confirm(calls), cancel(calls)); },
              "autoConnectServerSwitchWarning", "gear.badge.questionmark", AlertIconColor::Orange,
              TEXT(autoconnect_is_active), TEXT(alert_state_2), AlertButtonArrangement::Row,
              {{TEXT(cancel), AlertButtonStyle::Secondary, cancelled},
               {TEXT(open_settings), AlertButtonStyle::Primary, confirmed}}},
    StateCase{"noInternet", [](auto) { return AlertState::noInternet(); }, "noInternet", "wifi.slash",
              AlertIconColor::Red, TEXT(no_internet_connection), TEXT(check_internet_connection),
              AlertButtonArrangement::Single, {{TEXT(ok), AlertButtonStyle::Primary, nothing}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AlertState, ValuesOfOneCaseShareTheirIdWhateverTheyCarry)
{
    // Two errors with different messages still share one id.
    EXPECT_EQ(AlertState::connectionError(u"a"_s).id(), AlertState::connectionError(u"b"_s).id());
    // an empty message stays empty under its title
    const AlertState empty = AlertState::connectionError({});
    EXPECT_EQ(empty.message(), QString());
    EXPECT_EQ(empty.title(), R::string().localizable().connection_failed().text());
}

TEST(AlertState, ACopyKeepsTheCallbacksAlive)
{
    int confirms = 0;
    // {} leaves the cancel callback an empty std::function.
    std::optional<AlertState> original = AlertState::autoConnectDisconnectWarning([&] { ++confirms; }, {});
    const AlertState copy = *original;
    // Destroys the original, so only the copy still holds the callbacks.
    original.reset();
    // Button 1 is the confirming button of the disconnect warning, so confirms goes to 1.
    copy.press(1);
    copy.press(0);  // no cancel callback was given: nothing runs
    copy.press(7);  // no such button
    // Only the press of button 1 counted.
    EXPECT_EQ(confirms, 1);
}
