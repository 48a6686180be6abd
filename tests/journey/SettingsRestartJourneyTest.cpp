/*
 * Drives the settings, server-list and pause screens to set up a user's choices, restarts the
 * client on the same folders, then checks that each choice is shown again. The helpers in the
 * anonymous namespace read the server list only through object names: rowsOf picks rows by a name
 * prefix, titleOfRow reads the title item inside one row, titlesOf combines the two, and
 * switchIsOn reads a switch's isOn property. The test keeps a fixed order: sign in, choose a
 * default city, turn auto-connect on, star one row, connect to another, pause, restart, then check
 * pause, favourites, recents and auto-connect in turn.
 */
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest/QTest>

#include "JourneyFixture.h"
#include "tests/support/FindItem.h"

namespace {
// The visible rows of one block of the server list ("list|single|", "favorite|", "recent|").
QStringList rowsOf(WindowDriver &window, const QString &block)
{
    // Matching is on the full prefix, so "list|single|" picks rows of that block only, never rows
    // of the "favorite|" or "recent|" blocks.
    return window.namesStartingWith(QStringLiteral("serverRow-") + block);
}

// The title a row shows.
QString titleOfRow(WindowDriver &window, const QString &row)
{
    // A row without a title item gives an empty string instead of failing, so callers that test
    // contains() simply keep waiting.
    const QQuickItem *title = findItem(window.item(row), QStringLiteral("serverRowTitle"));
    return title ? title->property("text").toString() : QString();
}

// One title per row, in the order rowsOf returns the rows, with empty strings for rows that have
// no title item.
QStringList titlesOf(WindowDriver &window, const QString &block)
{
    QStringList titles;
    for (const QString &row : rowsOf(window, block))
        titles.append(titleOfRow(window, row));
    return titles;
}

// A switch that is not there yet counts as off, so a waitFor on it keeps polling until the switch
// exists and is on.
bool switchIsOn(WindowDriver &window, const QString &name)
{
    const QQuickItem *found = window.item(name);
    return found && found->property("isOn").toBool();
}
} // namespace

// What a user set up is there again after quitting and starting the client on the same folders:
// auto-connect to a default location, a favourite, the recent connection and the pause under way.
TEST_F(JourneyFixture, SettingsFavouritesRecentsAndPauseOutliveARestart)
{
    // The city is what the picker must show; the country is what the status line is checked for
    // once auto-connect has connected.
    const QString defaultCity = QStringLiteral("Warsaw");
    const QString defaultCountry = QStringLiteral("Poland");
    startClient();
    step(QStringLiteral("sign-in"));
    signInThroughTheBrowser();

    step(QStringLiteral("default-location"));
    ASSERT_TRUE(click(QStringLiteral("tabButton-gear")));
    ASSERT_TRUE(click(QStringLiteral("settingsRow1")));
    ASSERT_TRUE(click(QStringLiteral("pickerTrigger")));
    ASSERT_TRUE(click(QStringLiteral("pickerSearch")));
    window().type(defaultCity);
    QStringList found;
    // The names are kept from the last poll, so once exactly one row matches, found.first() is
    // that row; while two rows match the typed city, the wait goes on.
    ASSERT_TRUE(waitFor([&] { return (found = window().namesStartingWith(QStringLiteral("pickerHover_single_"))).size() == 1; },
                        "the default city alone among the picker's rows"));
    ASSERT_TRUE(click(found.first()));
    ASSERT_TRUE(waitFor([&] { return textOf(QStringLiteral("pickerTriggerText")) == defaultCity; },
                        "the picker to show the default city"));

    step(QStringLiteral("auto-connect-on"));
    ASSERT_TRUE(click(QStringLiteral("autoConnectSwitch")));
    ASSERT_TRUE(waitFor([&] { return switchIsOn(window(), QStringLiteral("autoConnectSwitch")); },
                        "the auto-connect switch to turn on"));
    // with the network up, the rules it sets bring the tunnel up at once, to the default city
    ASSERT_TRUE(waitFor([&] { return textOf(QStringLiteral("statusServer")).contains(defaultCountry); },
                        "auto-connect to connect to the default location"))
        << "connected to: " << textOf(QStringLiteral("statusServer")).toStdString();

    step(QStringLiteral("favourite"));
    ASSERT_TRUE(click(QStringLiteral("tabButton-globe.americas.fill")));
    QStringList listed;
    // Two rows are needed so that the favourite (first row) and the connection (second row) are
    // different rows, and each check below tests its own choice.
    ASSERT_TRUE(waitFor([&] { return (listed = rowsOf(window(), QStringLiteral("list|single|"))).size() >= 2; },
                        "two countries of one city in the list"));
    const QString favourite = titleOfRow(window(), listed.at(0));
    const QString connectRow = listed.at(1);
    const QString connected = titleOfRow(window(), connectRow);
    // The star is looked up only after the row is hovered; the assertion names the row if the star
    // is still missing or hidden.
    ASSERT_TRUE(window().hover(listed.at(0)));
    {
        QQuickItem *star = findItem(window().item(listed.at(0)), QStringLiteral("serverRowStar"));
        ASSERT_TRUE(star && star->isVisible()) << "no star on " << listed.at(0).toStdString();
        // The click lands at the star's centre mapped into the window, e.g. a 20 by 20 star is
        // pressed at its own (10, 10), so the press falls on the star and not elsewhere on the
        // row.
        QTest::mouseClick(&window().window(), Qt::LeftButton, {},
                          star->mapToScene(QPointF(star->width() / 2, star->height() / 2)).toPoint());
    }
    ASSERT_TRUE(click(QStringLiteral("segmentFavorites")));
    ASSERT_TRUE(waitFor([&] { return titlesOf(window(), QStringLiteral("favorite|")).contains(favourite); },
                        "the favourite among the favourites"));

    step(QStringLiteral("connected"));
    ASSERT_TRUE(click(connectRow));
    ASSERT_TRUE(click(QStringLiteral("segmentRecent")));
    ASSERT_TRUE(waitFor([&] { return titlesOf(window(), QStringLiteral("recent|")).contains(connected); },
                        "the connection among the recent ones"));
    // Waiting for the pause control too means the pause step below starts from a connection that
    // offers it.
    ASSERT_TRUE(waitFor([&] { return textOf(QStringLiteral("summaryCountry")) == connected && window().shows(QStringLiteral("pauseControl")); },
                        "connected to the row's country"));

    step(QStringLiteral("paused"));
    // The status is kept before the pause so the pause is recognised by any change of wording,
    // whatever the text says.
    const QString connectedStatus = textOf(QStringLiteral("statusText"));
    ASSERT_TRUE(click(QStringLiteral("pauseControl")));
    ASSERT_TRUE(click(QStringLiteral("pauseMenuItem0")));
    ASSERT_TRUE(waitFor([&] { return textOf(QStringLiteral("statusText")) != connectedStatus; }, "the pause to show"));
    // The exact paused wording is what the client must show again after the restart.
    const QString pausedStatus = textOf(QStringLiteral("statusText"));

    restartClient();
    step(QStringLiteral("restarted-paused"));
    ASSERT_TRUE(waitFor([&] { return textOf(QStringLiteral("statusText")) == pausedStatus; },
                        "the pause to be under way again"))
        << "paused: " << pausedStatus.toStdString() << "; now: " << textOf(QStringLiteral("statusText")).toStdString();

    step(QStringLiteral("favourites-after-restart"));
    ASSERT_TRUE(click(QStringLiteral("segmentFavorites")));
    EXPECT_TRUE(waitFor([&] { return titlesOf(window(), QStringLiteral("favorite|")).contains(favourite); },
                        "the favourite after the restart"));

    step(QStringLiteral("recents-after-restart"));
    ASSERT_TRUE(click(QStringLiteral("segmentRecent")));
    EXPECT_TRUE(waitFor([&] { return titlesOf(window(), QStringLiteral("recent|")).contains(connected); },
                        "the recent connection after the restart"));

    step(QStringLiteral("auto-connect-after-restart"));
    ASSERT_TRUE(click(QStringLiteral("tabButton-gear")));
    ASSERT_TRUE(click(QStringLiteral("settingsRow1")));
    EXPECT_TRUE(waitFor([&] { return switchIsOn(window(), QStringLiteral("autoConnectSwitch")); },
                        "the auto-connect switch still on"));
    // Read once, without waiting, because the switch check above has already waited for this page
    // to be shown.
    EXPECT_EQ(textOf(QStringLiteral("pickerTriggerText")), defaultCity);
}
