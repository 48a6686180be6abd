/*
 * Drives the running client through its window as a user would, for the sign-in and connect
 * journeys, and checks each step against the window's texts, the map's markers and the requests
 * the local service recorded. Each journey starts the client, then marks named steps, acts through
 * clicks, typing and the tray, and waits on conditions with waitFor. Markers are located by
 * searching the visible item tree for the map canvas, projecting a marker's coordinate to a pixel
 * and turning that into item and then scene coordinates for a mouse click. An optional event
 * filter, set up from an environment variable, swallows pointer presses over named items.
 */
#include "UserJourneys.h"

#include <QJsonDocument>
#include <QMouseEvent>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest/QTest>
#include <functional>

#include "app/scenes/map/canvas/MapCanvasGeometry.h"
#include "app/scenes/map/canvas/MapProjection.h"
#include "app/scenes/map/MapConfiguration.h"
#include "app/scenes/map/canvas/MapScrollView.h"
#include "tests/support/FindItem.h"
#include "tests/support/Harness.h"
#include "tests/support/doubles/FakeUrlOpener.h"

namespace {
// The drawn map of the window, while it shows.
MapScrollView *shownCanvas(QQuickItem *root)
{
    // An invisible item hides its whole subtree, so the search stops there rather than returning a
    // canvas inside a hidden branch.
    if (!root || !root->isVisible())
        return nullptr;
    if (auto *canvas = qobject_cast<MapScrollView *>(root))
        return canvas;
    // Depth first in child order: the first visible canvas reached wins.
    for (QQuickItem *child : root->childItems()) {
        if (MapScrollView *found = shownCanvas(child))
            return found;
    }
    return nullptr;
}
// Swallows the pointer's presses and releases over the shown items named with a prefix.
class InputDropper final : public QObject
{
public:
    // Installs itself on the window at once and filters for as long as the dropper lives, which is
    // as long as m_inputDropper holds it.
    InputDropper(WindowDriver &window, QString prefix) : m_window(window), m_prefix(std::move(prefix))
    {
        m_window.window().installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        // Only the three button events are considered; moves, wheel and key events always pass on.
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
            return false;
        const QPointF at = static_cast<QMouseEvent *>(event)->scenePosition();
        // The prefix is matched anew on every event rather than once at installation.
        for (const QString &name : m_window.namesStartingWith(m_prefix)) {
            const QQuickItem *item = m_window.item(name);
            // The scene point is mapped into the item's own coordinates, which contains expects;
            // returning true consumes the event so the item never sees it. Names that resolve to
            // no item are skipped.
            if (item && item->contains(item->mapFromScene(at)))
                return true;
        }
        return false;
    }

private:
    WindowDriver &m_window;
    QString m_prefix;
};
} // namespace

void UserJourneys::dropInputAsTheEnvironmentSays()
{
    // An unset or empty variable leaves input untouched.
    const QString prefix = qEnvironmentVariable("VARNHOLD_JOURNEY_DROP_INPUT");
    if (!prefix.isEmpty())
        m_inputDropper = std::make_unique<InputDropper>(window(), prefix);
}

void UserJourneys::signInJourney()
{
    startClient();
    step(QStringLiteral("signed-out"));
    ASSERT_TRUE(waitFor([&] { return window().shows(QStringLiteral("mainButtonTitle")); }, "the main button"));
    // The signed-out title is kept so that sign-in can be detected by the title changing, whatever
    // language the text is in.
    const QString signedOutTitle = textOf(QStringLiteral("mainButtonTitle"));

    step(QStringLiteral("sign-in-page"));
    ASSERT_TRUE(click(QStringLiteral("mainButton")));
    // The button hands a URL to the fake opener; its recorded list is what shows the browser was
    // asked for the sign-in page.
    ASSERT_TRUE(waitFor([&] { return !urlOpener().opened.isEmpty(); }, "the browser to open"));
    EXPECT_EQ(urlOpener().opened.first().path(), QStringLiteral("/web/sign-in"));

    step(QStringLiteral("signed-in"));
    // The callback from browserSignsIn must carry the app's own scheme before a second launch
    // delivers it to the client.
    const QUrl callback = browserSignsIn(urlOpener().opened.first());
    EXPECT_EQ(callback.scheme(), QStringLiteral("varnhold"));
    ASSERT_TRUE(secondLaunch(callback));
    ASSERT_TRUE(waitFor([&] { return textOf(QStringLiteral("mainButtonTitle")) != signedOutTitle; },
                        "the main button to leave its signed-out title"));
}

void UserJourneys::connectJourney()
{
    startClient();
    // Set up right after the client starts and before any click, so every pointer press of this
    // journey passes the filter.
    dropInputAsTheEnvironmentSays();
    step(QStringLiteral("sign-in"));
    ASSERT_NO_FATAL_FAILURE(signInThroughTheBrowser());

    // The title of a signed-in but disconnected client; later steps compare against it to know the
    // tunnel is down again.
    const QString connectTitle = textOf(QStringLiteral("mainButtonTitle"));

    step(QStringLiteral("search-and-connect"));
    const QString first = QStringLiteral("Frankfurt");
    // The typed text is the city's name, while the row is picked by its city code.
    ASSERT_TRUE(pickFromSearch(first, QStringLiteral("fra")));
    ASSERT_TRUE(waitFor([&] { return showsConnectedTo(first); }, "the panel and the status line to name Frankfurt"));

    step(QStringLiteral("tray-popover"));
    clickTray();
    ASSERT_TRUE(waitFor([&] { return popover() && popover()->window().isVisible(); }, "the popover"));
    // connected, the popover's line shows the address alone, once the address has come back
    QString address;
    // The lambda assigns address while polling, so after the wait it holds the address the window
    // shows, which the popover and the cards must then match.
    ASSERT_TRUE(waitFor([&] { return !(address = textOf(QStringLiteral("statusIP"))).isEmpty(); },
                        "the window's status line to show the address"));
    // Read while connected so the statistics card's country can be compared with it.
    const QString firstCountry = textOf(QStringLiteral("summaryCountry"));
    ASSERT_TRUE(waitFor(
        [&] {
            return textOf(QStringLiteral("statusIP"), popover()) == address
                   && textOf(QStringLiteral("summaryCity"), popover()) == first;
        },
        "the popover to show Frankfurt and the connection's address"));

    step(QStringLiteral("statistics-cards"));
    clickTray();  // closed once the popover's step was saved
    ASSERT_TRUE(click(statisticsTab));
    ASSERT_TRUE(waitFor([&] { return window().shows(QStringLiteral("connectionCards")); }, "the statistics cards"));
    ASSERT_TRUE(waitFor(
        [&] {
            return textWithin(QStringLiteral("statusRowWide"), QStringLiteral("cardValue")) == first
                   && textWithin(QStringLiteral("countryRowWide"), QStringLiteral("cardValue")) == firstCountry
                   && textWithin(QStringLiteral("ipRowWide-ip"), QStringLiteral("ipRowWide-ip-text")) == address;
        },
        "the cards to show Frankfurt, its country and the address"));

    step(QStringLiteral("switch-on-the-map"));
    ASSERT_TRUE(click(mapTab));
    QString second;
    // clickMarker fills second with the city name the map holds, so the wait below compares
    // against that name rather than the code.
    ASSERT_TRUE(clickMarker(QStringLiteral("lis"), second));
    ASSERT_TRUE(waitFor([&] { return showsConnectedTo(second); }, "the panel and the status line to name Lisbon"));
    // Exactly two connect requests, in this order, show the marker click caused a fresh connect to
    // the second city.
    EXPECT_EQ(connectedCities(), (QStringList{QStringLiteral("fra"), QStringLiteral("lis")}));

    step(QStringLiteral("paused"));
    // Kept to tell both when the pause shows and when the connection's status text returns
    // unchanged.
    const QString connectedStatus = textOf(QStringLiteral("statusText"));
    ASSERT_TRUE(click(QStringLiteral("pauseControl")));
    ASSERT_TRUE(click(QStringLiteral("pauseMenuItem0")));  // the shortest pause
    ASSERT_TRUE(waitFor([&] { return textOf(QStringLiteral("statusText")) != connectedStatus; }, "the pause to show"));

    step(QStringLiteral("resumed-by-itself"));
    // the pause shows at once; its end is set once the system has switched on-demand off
    ASSERT_TRUE(waitFor([&] { return waitsBetween(std::chrono::minutes(4), std::chrono::minutes(5)); },
                        "the pause's end to be set"));
    // Five minutes reach the end of a pause whose end was checked to lie between four and five
    // minutes away.
    jump(std::chrono::minutes(5));
    ASSERT_TRUE(waitFor([&] { return showsConnectedTo(second) && textOf(QStringLiteral("statusText")) == connectedStatus; },
                        "the pause to end and Lisbon to be connected again"));

    step(QStringLiteral("disconnected"));
    const QString secondCountry = textOf(QStringLiteral("summaryCountry"));
    // An empty country would make the contains check below always true, so its negation could
    // never pass and the wait would only time out.
    ASSERT_FALSE(secondCountry.isEmpty());
    ASSERT_TRUE(click(QStringLiteral("mainButton")));
    // settled: the button offers to connect again once the tunnel is down
    ASSERT_TRUE(waitFor(
        [&] {
            return !textOf(QStringLiteral("statusServer")).contains(secondCountry)
                   && textOf(QStringLiteral("mainButtonTitle")) == connectTitle;
        },
        "the status line to leave Lisbon's country and the main button to offer a connect again"));
    // the pointer left the map long ago: the marker shrinks back with the state alone
    ASSERT_TRUE(waitFor(
        [&] {
            // Pumps about one frame of events on every poll so the size animation advances between
            // checks.
            pumpEvents(16ms);
            // Exact equality means the shrinking has finished, not merely begun.
            return markerSize(QStringLiteral("lis")) == MapConfiguration::pinSize;
        },
        "Lisbon's marker back at its size"));

    step(QStringLiteral("reconnected-elsewhere"));
    // from the search's results, still listing Frankfurt, so that the pointer never passes over the map
    ASSERT_TRUE(click(QStringLiteral("serverRow-searchCity|fra")));
    // The marker's own connected flag is checked as well as the panel, so the map is shown to
    // follow the state too.
    ASSERT_TRUE(waitFor([&] { return showsConnectedTo(first) && markerConnected(QStringLiteral("fra")); },
                        "the panel and the map to show Frankfurt connected"));
    ASSERT_TRUE(waitFor(
        [&] {
            pumpEvents(16ms);
            // Both markers are checked in the same poll: Lisbon back at the plain size while
            // Frankfurt has grown to the connected one.
            return markerSize(QStringLiteral("lis")) == MapConfiguration::pinSize
                   && markerSize(QStringLiteral("fra")) == MapConfiguration::pinSizeConnected;
        },
        "Lisbon's marker at its size and Frankfurt's at the connected one"));

    step(QStringLiteral("disconnected-again"));
    ASSERT_TRUE(click(QStringLiteral("mainButton")));
    ASSERT_TRUE(waitFor([&] { return textOf(QStringLiteral("mainButtonTitle")) == connectTitle; },
                        "the main button to offer a connect again"));

    step(QStringLiteral("statistics-disconnected"));
    ASSERT_TRUE(click(statisticsTab));
    // Only requires that the card no longer names Frankfurt, leaving its disconnected text free in
    // any language.
    ASSERT_TRUE(waitFor([&] { return textWithin(QStringLiteral("statusRowWide"), QStringLiteral("cardValue")) != first; },
                        "the status card to leave Frankfurt"));
}

bool UserJourneys::pickFromSearch(const QString &text, const QString &cityCode)
{
    // A query left by an earlier pick is cleared first so the typed text is not appended to it.
    if (window().shows(QStringLiteral("searchClear")))
        window().click(QStringLiteral("searchClear"));
    if (!click(QStringLiteral("searchField")))
        return false;
    window().type(text);
    const QString row = QStringLiteral("serverRow-searchCity|") + cityCode;
    // Kept as a named string so its c_str stays valid for the whole wait.
    const std::string what = text.toStdString() + " among the results";
    if (!waitFor([&] { return window().shows(row); }, what.c_str()))
        return false;
    return click(row);
}

bool UserJourneys::clickMarker(const QString &cityCode, QString &title)
{
    std::optional<QPointF> at;
    const std::string what = "the marker of " + cityCode.toStdString() + " on the shown map";
    // Retries until the marker is on the shown map and inside the canvas's bounds; markerAt fills
    // title only on success.
    if (!waitFor([&] { return (at = markerAt(cityCode, title)).has_value(); }, what.c_str()))
        return false;
    // The click is sent to the window at the scene point, so it passes through the window's event
    // filters, including an InputDropper.
    QTest::mouseClick(&window().window(), Qt::LeftButton, {}, at->toPoint());
    pumpEvents();
    return true;
}

const MapAnnotation *UserJourneys::shownMarker(const QString &cityCode)
{
    // Null when no map is visible or no marker has a server with this city code; markers without a
    // server object are skipped.
    const MapScrollView *canvas = shownCanvas(window().window().contentItem());
    if (!canvas)
        return nullptr;
    for (const MapAnnotation &marker : canvas->annotations()) {
        if (marker.serverObject && marker.serverObject->cityCode() == cityCode)
            return &marker;
    }
    return nullptr;
}

std::optional<QPointF> UserJourneys::markerAt(const QString &cityCode, QString &title)
{
    const MapAnnotation *marker = shownMarker(cityCode);
    if (!marker)
        return std::nullopt;
    const auto pixel = projectedPixel(marker->coordinate.latitude, marker->coordinate.longitude);
    // A coordinate that cannot be projected makes the marker count as not clickable.
    if (!pixel)
        return std::nullopt;
    // Found again on the same tree; shownMarker just found a marker on it, so it is not null here.
    const MapScrollView *canvas = shownCanvas(window().window().contentItem());
    // canvas points have y up
    const QPointF point = canvas->frame().canvasPoint(*pixel);
    // Example: on a canvas 600 points high, a canvas point at y 100 lies at item y 500.
    const QPointF inItem(point.x(), canvas->height() - point.y());
    // Markers scrolled out of view are rejected so a click never lands beside the map.
    if (!canvas->boundingRect().contains(inItem))
        return std::nullopt;
    title = marker->serverObject->city();
    // Scene coordinates are what the window click in clickMarker expects.
    return canvas->mapToScene(inItem);
}

double UserJourneys::markerSize(const QString &cityCode)
{
    const MapAnnotation *marker = shownMarker(cityCode);
    // 0 for a marker that is not on the shown map.
    if (!marker)
        return 0;
    const MapScrollView *canvas = shownCanvas(window().window().contentItem());
    // When the canvas reports no animated size for the marker, the fallback size for its display
    // kind is used instead.
    return canvas->animatedSize(marker->id).value_or(MarkerSizes::fallback(marker->displayKind()));
}

bool UserJourneys::markerConnected(const QString &cityCode)
{
    const MapAnnotation *marker = shownMarker(cityCode);
    return marker && marker->isConnected;
}

bool UserJourneys::showsConnectedTo(const QString &city)
{
    // The country comes from the panel and must appear inside the status line's server text, tying
    // the two views together; the pause control must show as well.
    const QString country = textOf(QStringLiteral("summaryCountry"));
    return textOf(QStringLiteral("summaryCity")) == city && !country.isEmpty()
           && textOf(QStringLiteral("statusServer")).contains(country) && window().shows(QStringLiteral("pauseControl"));
}

QStringList UserJourneys::connectedCities() const
{
    QStringList cities;
    // Each recorded body is parsed as JSON; a body without city_code adds an empty string, so the
    // list still has one entry per request.
    for (const SimRequest &request : sim->requests(QStringLiteral("/v1/connect")))
        cities.append(QJsonDocument::fromJson(request.body).object().value(QStringLiteral("city_code")).toString());
    return cities;
}

QString UserJourneys::textWithin(const QString &within, const QString &objectName)
{
    // Searches only under the named item, so the same object name elsewhere in the window does not
    // match; an item without a text property gives an empty string.
    const QQuickItem *found = findItem(window().item(within), objectName);
    return found ? found->property("text").toString() : QString();
}
