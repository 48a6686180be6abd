/*
 * Tests HostedMapView, the canvas it hosts and the MapArea around it, mostly on a ManualClock. The
 * newest host publishes its coordinator as the shared one, and the camera commands of any view
 * model fly the one canvas through it; tearing down a host clears it. Other tests check that
 * unplaceable markers are skipped everywhere and that the tile cache stays within its byte budget.
 * They also cover teardown with timers pending, the zoom buttons at the scale limits, the
 * test-user tool buttons and their tool tips, resize clamping of the offsets and the opaque
 * backdrop beyond the world.
 */
#include <QSignalSpy>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

#include "app/scenes/map/canvas/HostedMapCoordinator.h"
#include "app/scenes/map/canvas/MapCameraCommands.h"
#include "app/scenes/map/canvas/MapProjection.h"
#include "app/scenes/map/canvas/MapTileCache.h"
#include "app/screen/ScreenWindow.h"
#include "text/TextCatalog.h"
#include "tests/app/scenes/map/canvas/MapAreaFixture.h"
#include "tests/support/Harness.h"
#include "tests/support/QtPrinters.h"

using namespace std::chrono_literals;

namespace {

const MarkerSpec warsaw{"Warsaw", "Poland", "PL-WAW", 52.2297, 21.0122};
const MarkerSpec tokyo{"Tokyo", "Japan", "JP-TYO", 35.6895, 139.6917};

// Camera commands of one view model over its own camera.
struct ViewModelCamera
{
    // camera is declared before commands, and the lambdas reach it through this, so commands
    // always reads and writes this struct's own camera.
    explicit ViewModelCamera(Clock &clock) : commands(clock, [this] { return camera; }, [this](const MapState &next) { camera = next; }) {}
    MapState camera;
    MapCameraCommands commands;
};

TEST(HostedMapView, NewestHostWinsAndAnyTeardownClears)
{
    auto first = std::make_unique<HostedMapView>();
    EXPECT_EQ(HostedMapView::sharedCoordinator(), &first->coordinator());
    auto second = std::make_unique<HostedMapView>();
    EXPECT_EQ(HostedMapView::sharedCoordinator(), &second->coordinator());
    EXPECT_EQ(second->coordinator().mapView(), &second->canvas());
    // Destroying the older host still clears the shared coordinator, even though the newer one had
    // replaced it.
    first.reset();
    EXPECT_EQ(HostedMapView::sharedCoordinator(), nullptr);

    // no canvas: a flight goes nowhere
    ManualClock clock;
    ViewModelCamera popover(clock);
    // With no shared coordinator, a view model's flight request reaches no canvas.
    popover.commands.animateToServer(QStringLiteral("PL-WAW"), {makeMarker(warsaw)});
    EXPECT_FALSE(second->canvas().isFlying());
}

// Both view models (map tab and popover) reach the one canvas; a request during a flight is dropped.
TEST(HostedMapView, TwoViewModelsFlyTheOneCanvas)
{
    ManualClock clock;
    HostedMapView host;
    host.setSize({1000, 700});
    // The canvas runs its flight on the same manual clock the view models use.
    host.canvas().setClock(clock);
    MapState camera;
    camera.scale = 1.0;
    camera.containerSize = {1000, 700};
    host.setMapState(camera);
    QSignalSpy frames(&host, &HostedMapView::mapTransform);
    const QList<MapAnnotation> markers{makeMarker(warsaw), makeMarker(tokyo)};

    ViewModelCamera mapTab(clock), popover(clock);
    // An id that none of the markers carries starts no flight.
    mapTab.commands.animateToServer(QStringLiteral("nowhere"), markers);
    EXPECT_FALSE(host.canvas().isFlying());
    popover.commands.animateToServer(QStringLiteral("JP-TYO"), markers);
    EXPECT_TRUE(host.canvas().isFlying());
    // Ten 17 ms frames put the Tokyo flight well under way before the second request comes.
    clock.advance(17ms * 10);
    mapTab.commands.animateToServer(QStringLiteral("PL-WAW"), markers);  // dropped
    clock.advance(1s);
    // Lets queued events run so the spy holds every mapTransform frame before counting.
    QCoreApplication::processEvents();
    // 42 frames are the whole Tokyo flight, so the dropped Warsaw request added none; the last
    // frame centres Tokyo's pixel, with x offset −(x − 4002).
    ASSERT_EQ(frames.count(), 42);
    const QPointF tokyoPixel = MapProjection::shared().project(tokyo.latitude, tokyo.longitude);
    EXPECT_NEAR(frames.last().at(1).toDouble(), -(tokyoPixel.x() - 4002), 1e-6);
}

// Markers that cannot be placed are left out of drawing, hit test, tool tip and flight; one far
// above the map (latitude 90) is still placed.
TEST(MapCanvas, SkipsMarkersThatCannotBePlaced)
{
    MapArea area;
    area.setCamera(0.5);
    const QList<MapAnnotation> markers{
        makeMarker({"South", "Pole", "AQ-SP", -90, 0}),      makeMarker({"Beyond", "Nowhere", "XX-BY", 91, 10}),
        makeMarker({"Not", "A Number", "XX-NN", std::nan(""), 0}), makeMarker({"North", "Pole", "XX-NP", 90, 0}),
        makeMarker(warsaw)};
    area.setMarkers(markers);
    // Drawing with unplaceable markers in the list must still produce an image.
    EXPECT_FALSE(ScreenWindow::grab(area.fixture.window()).isNull());
    QSignalSpy tapped(area.host, &HostedMapView::annotationTapped);
    area.press(area.windowPointOf(markers[4]));
    area.release(area.windowPointOf(markers[4]));
    area.settle();
    ASSERT_EQ(tapped.count(), 1);
    EXPECT_EQ(tapped.at(0).at(0).value<MapAnnotation>().id, markers[4].id);

    area.hover({500, 350});
    // Only placeable markers get a size entry: latitudes −90, 91 and NaN are skipped, while 90 is
    // kept.
    EXPECT_EQ(area.canvas->sizeEntries(), 2);  // the north pole and Warsaw

    ViewModelCamera camera(area.clock);
    // A flight to an unplaceable marker, or to a location with a NaN coordinate, does not start.
    camera.commands.animateToServer(QStringLiteral("AQ-SP"), markers);
    EXPECT_FALSE(area.canvas->isFlying());
    area.canvas->animateToServerLocation({NAN, 10}, 0.7);
    EXPECT_FALSE(area.canvas->isFlying());
}

TEST(MapCanvas, KeepsTheDecodedMapWithinItsBudget)
{
    MapArea area({.size = {2560, 1600}});
    for (const double scale : {0.5, 1.0}) {
        for (int step = 0; step < 8; ++step) {
            // cos and sin of the step move the camera around the map at two scales, so each grab
            // needs tiles from a different part of it, and the cache must stay within budget after
            // every one.
            area.setCamera(scale, std::cos(step) * 3000, std::sin(step) * 1500);
            EXPECT_FALSE(ScreenWindow::grab(area.fixture.window()).isNull());
            EXPECT_LE(area.canvas->tileCache().bytes(), MapTileCache::defaultBudget);
        }
    }
    // At least one decoded tile shows that the budget check was not passed by an empty cache.
    EXPECT_GT(area.canvas->tileCache().decodedTiles(), 0);
}

// A canvas that goes with a tool tip pending, one fading and a report queued leaves nothing behind.
TEST(MapCanvas, TeardownLeavesNothingRunning)
{
    ManualClock clock;
    {
        MapArea area;
        area.setCamera(1.0, -30, -376);
        const QList<MapAnnotation> markers{makeMarker(warsaw)};
        area.setMarkers(markers);
        const QPointF onWarsaw = area.windowPointOf(markers[0]);
        area.hover(onWarsaw);
        area.clock.advance(400ms);
        area.settle();
        ASSERT_NE(area.canvas->tooltipWindow(), nullptr);
        area.press(onWarsaw);  // fades the tool tip out
        area.release(onWarsaw);  // queues a report
        area.hover(onWarsaw + QPointF(60, 0));
        area.hover(onWarsaw);  // schedules a tool tip again
        EXPECT_EQ(area.canvas->fadingTooltips(), 1);
        EXPECT_TRUE(area.canvas->isTooltipPending());
    }
    // Runs what was queued, such as the tap report, after the area and its canvas are gone.
    QCoreApplication::processEvents();
    clock.advance(1s);
}

struct LimitCase
{
    const char *name;
    double scale;
    int zoomIns;
    int zoomOuts;
};

class ZoomControlsAtLimits : public testing::TestWithParam<LimitCase>
{};

TEST_P(ZoomControlsAtLimits, DisableTheButtonThatCannotZoom)
{
    MapArea area;
    area.setCamera(GetParam().scale);
    // The zoom signals are connected by their string signatures.
    QSignalSpy zoomIns(area.view, SIGNAL(zoomIn()));
    QSignalSpy zoomOuts(area.view, SIGNAL(zoomOut()));
    area.fixture.click(QStringLiteral("zoomInButton"));
    area.fixture.click(QStringLiteral("zoomOutButton"));
    // At 0.5 the zoom out click emits nothing, at 2.0 the zoom in click emits nothing, and in
    // between each click emits once.
    EXPECT_EQ(zoomIns.count(), GetParam().zoomIns);
    EXPECT_EQ(zoomOuts.count(), GetParam().zoomOuts);
}

INSTANTIATE_TEST_SUITE_P(MapArea, ZoomControlsAtLimits, testing::Values(
    LimitCase{"minimum", 0.5, 1, 0},
    LimitCase{"between", 1.0, 1, 1},
    LimitCase{"maximum", 2.0, 0, 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MapArea, TestUsersGetTheToolButtons)
{
    // made only when shown
    const auto shown = [](const MapArea &area, const char *name) {
        const QQuickItem *item = area.fixture.item(QString::fromLatin1(name));
        return item && item->isVisible();
    };
    MapArea plain;
    EXPECT_FALSE(shown(plain, "testUserButtons"));
    EXPECT_FALSE(shown(plain, "debugPanel"));

    // The second argument makes the area for a test user, who gets the tool buttons.
    MapArea tester({.size = {1000, 700}}, true);
    QSignalSpy gateway(tester.view, SIGNAL(gatewayTapped()));
    QSignalSpy token(tester.view, SIGNAL(tokenDebug()));
    tester.fixture.click(QStringLiteral("debugInfoButton"));
    EXPECT_TRUE(shown(tester, "debugPanel"));
    // While the panel is shown, its button's image switches to eye.slash.
    EXPECT_EQ(tester.fixture.item(QStringLiteral("debugInfoButton"))->property("systemImage").toString(),
              QStringLiteral("eye.slash"));
    EXPECT_TRUE(tester.fixture.save(QStringLiteral("map-area-test-user")));
    tester.fixture.click(QStringLiteral("debugPanelClose"));
    EXPECT_TRUE(waitUntil([&] { return !shown(tester, "debugPanel"); }));  // after its fade
    tester.fixture.click(QStringLiteral("tokenDebugButton"));
    tester.fixture.click(QStringLiteral("gatewayButton"));
    EXPECT_EQ(gateway.count(), 1);
    EXPECT_EQ(token.count(), 1);
}

// The tool tip the window's items share, as the one attached to `item` shows it.
QObject *toolTipOf(const QQuickItem *item)
{
    // The attached tool tip object is found by class name among the item's children, and its
    // toolTip property is the shared tool tip; null comes back until one is attached.
    for (QObject *child : item->children()) {
        if (child->inherits("QQuickToolTipAttached"))
            return child->property("toolTip").value<QObject *>();
    }
    return nullptr;
}

TEST(MapArea, AToolButtonNamesWhatItDoesInAToolTipUnderThePointer)
{
    MapArea tester({.size = {1000, 700}}, true);
    ASSERT_TRUE(tester.fixture.hover(QStringLiteral("debugInfoButton")));
    QObject *tip = nullptr;
    // Polls because the tip may not yet be attached or open right after the hover.
    ASSERT_TRUE(waitUntil([&] {
        tip = toolTipOf(tester.fixture.item(QStringLiteral("debugInfoButton")));
        return tip && tip->property("opened").toBool();
    }));
    // The expected text comes from the catalog's toggle_debug_info string.
    EXPECT_EQ(tip->property("text").toString(), R::string().localizable().toggle_debug_info().text());
}

TEST(MapArea, ResizeKeepsTheOffsetsWithinTheMap)
{
    MapArea area;
    // At scale 0.5 the map is 4002 points wide, so in a 3000-wide view the x offset can go at most
    // (4002 − 3000)/2 = 501 either way, and 1400 must be pulled back to it.
    area.setCamera(0.5, 1400, 0);
    QSignalSpy edited(area.host, &HostedMapView::mapStateEdited);
    // Both the window and the view get the new size, and the clamped camera is reported through
    // mapStateEdited.
    area.fixture.window().resize(3000, 700);
    area.view->setSize({3000, 700});
    area.settle();
    ASSERT_GE(edited.count(), 1);
    const MapState state = edited.last().at(0).value<MapState>();
    EXPECT_EQ(state.containerSize, QSizeF(3000, 700));
    EXPECT_NEAR(state.xOffset, (4002 - 3000) / 2.0, 1e-9);
    EXPECT_EQ(state.scale, 0.5);
}

// The canvas is drawn opaque: beyond the world's edges it shows the window's background it lies on,
// never what the window would clear to.
TEST(MapArea, CanvasShowsItsBackdropBeyondTheWorld)
{
    MapArea area;
    area.fixture.window().setColor(Qt::magenta);
    // At 0.1 the world covers only part of the view, so the corners show what lies beyond it.
    area.setCamera(0.1);
    area.settle();
    const QColor backdrop = area.host->backdrop();
    // The backdrop must be opaque and differ from the window's magenta, so a corner pixel tells
    // the two apart.
    ASSERT_EQ(backdrop.alpha(), 255);
    ASSERT_NE(backdrop, QColor(Qt::magenta));
    const QImage image = ScreenWindow::grab(area.fixture.window());
    EXPECT_EQ(QColor(image.pixel(2, 2)), backdrop);
    EXPECT_EQ(QColor(image.pixel(2, image.height() - 3)), backdrop);
}

}  // namespace
