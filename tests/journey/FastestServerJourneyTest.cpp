/*
 * Connects to the fastest server from the tray popover and checks that the map tab and the popover
 * agree on that connection. The simulated service is told which city counts as fastest, so the
 * test knows in advance what the client should show. It then checks the connect request itself:
 * exactly one request, flagged as a fastest connect. A disconnect from the main window is then
 * checked in the popover again.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickWindow>

#include "UserJourneys.h"
#include "tools/servicesim/modules/SimKnobs.h"

// The fastest server from the tray: the popover's main button connects to the location the
// service picks, and the map tab shows the same connection; a disconnect on the map reaches the
// popover too.
TEST_F(UserJourneys, FastestServerFromThePopoverAndTheMapTabFollows)
{
    // The panel shows the city's name while the marker is keyed by its code, so "sto" here and
    // `fastest` below must name the same city.
    sim->state().insert(SimKnobs::fastestCity, QStringLiteral("sto"));
    const QString fastest = QStringLiteral("Stockholm");
    startClient();
    step(QStringLiteral("sign-in"));
    ASSERT_NO_FATAL_FAILURE(signInThroughTheBrowser());

    step(QStringLiteral("popover"));
    clickTray();
    ASSERT_TRUE(waitFor([&] { return popover() && popover()->window().isVisible() && popover()->shows(QStringLiteral("mainButton")); },
                        "the popover's main button"));
    // The title offered before any connect is kept so the last step can tell that the popover
    // offers the fastest connect again.
    const QString smartConnect = textOf(QStringLiteral("mainButtonTitle"), popover());

    step(QStringLiteral("fastest-from-the-popover"));
    ASSERT_TRUE(popover()->click(QStringLiteral("mainButton")));
    ASSERT_TRUE(waitFor(
        [&] {
            return textOf(QStringLiteral("summaryCity"), popover()) == fastest
                   && !textOf(QStringLiteral("statusIP"), popover()).isEmpty();
        },
        "the popover to show the fastest location connected"));
    const QList<SimRequest> connects = sim->requests(QStringLiteral("/v1/connect"));
    // Exactly one connect: a retried or doubled connect fails here.
    ASSERT_EQ(connects.size(), 1);
    // The flag in the request body shows the client asked for the fastest location rather than for
    // the city it now displays.
    EXPECT_TRUE(QJsonDocument::fromJson(connects.first().body).object().value(QStringLiteral("is_fastest")).toBool());

    step(QStringLiteral("map-follows"));
    // The tray click closes the popover, leaving the main window to click.
    clickTray();
    ASSERT_TRUE(click(mapTab));
    ASSERT_TRUE(waitFor([&] { return showsConnectedTo(fastest) && markerConnected(QStringLiteral("sto")); },
                        "the map tab's panel, status line and marker to show Stockholm connected"));
    // Without a driver `textOf` reads the main window, so this compares the two windows' IPs.
    EXPECT_EQ(textOf(QStringLiteral("statusIP")), textOf(QStringLiteral("statusIP"), popover()));

    step(QStringLiteral("disconnected-on-the-map"));
    ASSERT_TRUE(click(QStringLiteral("mainButton")));
    ASSERT_TRUE(waitFor([&] { return !markerConnected(QStringLiteral("sto")); }, "the marker to leave its connected look"));
    // Opens the popover again, so its visibility can be awaited below.
    clickTray();
    ASSERT_TRUE(waitFor([&] { return popover()->window().isVisible() && textOf(QStringLiteral("mainButtonTitle"), popover()) == smartConnect; },
                        "the popover's main button to offer the fastest server again"));
}
