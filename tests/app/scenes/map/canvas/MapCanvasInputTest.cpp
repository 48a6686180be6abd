#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "app/scenes/map/canvas/MapTooltipWindow.h"
#include "text/Localized.h"
#include "tests/app/scenes/map/canvas/MapAreaFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/view/FrameCounter.h"

using namespace std::chrono_literals;

namespace {

const MarkerSpec warsaw{"Warsaw", "Poland", "PL-WAW", 52.2297, 21.0122};
const MarkerSpec berlin{"Berlin", "Germany", "DE-BER", 52.52, 13.405};

// Europe in the middle of a 1000 x 700 map area at scale 1, Warsaw near the centre.
class MapInput : public testing::Test
{
protected:
    MapInput()
    {
        area.setCamera(1.0, -30, -376);
        area.setMarkers(markers);
        area.settle();
    }

    QList<MapAnnotation> markers{makeMarker(warsaw), makeMarker(berlin)};
    MapArea area;
    QSignalSpy tapped{area.host, &HostedMapView::annotationTapped};
    QSignalSpy clicked{area.host, &HostedMapView::mapClicked};
    QSignalSpy transformed{area.host, &HostedMapView::mapTransform};
    QSignalSpy zoomed{area.host, &HostedMapView::zoomWithGestureAtPoint};
};

TEST_F(MapInput, ClickReportsTheMarkerOrTheMapAfterTheEvent)
{
    const QPointF onWarsaw = area.windowPointOf(markers[0]);
    area.press(onWarsaw);
    area.release(onWarsaw);
    EXPECT_EQ(tapped.count(), 0);  // queued
    area.settle();
    ASSERT_EQ(tapped.count(), 1);
    EXPECT_EQ(tapped.at(0).at(0).value<MapAnnotation>().id, markers[0].id);

    const QPointF offMarkers = onWarsaw + QPointF(0, 150);
    area.press(offMarkers);
    area.release(offMarkers);
    area.settle();
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(tapped.count(), 1);
    EXPECT_EQ(transformed.count(), 0);
}

TEST_F(MapInput, RightButtonDoesNothing)
{
    const QPointF onWarsaw = area.windowPointOf(markers[0]);
    QTest::mouseClick(&area.fixture.window(), Qt::RightButton, Qt::NoModifier, onWarsaw.toPoint());
    area.settle();
    EXPECT_EQ(tapped.count() + clicked.count(), 0);
}

struct DragCase
{
    const char *name;
    double distance;
    bool click;
};

class MapDrag : public MapInput, public testing::WithParamInterface<DragCase>
{};

// Every drag event pans, y up; a release within 3 points of the start is also a click.
TEST_P(MapDrag, PansAndClicksWithinThreePoints)
{
    const QPointF start = area.windowPointOf(markers[0]) + QPointF(0, 150);
    const QPointF end = start + QPointF(0, -GetParam().distance);  // upward on the screen
    area.press(start);
    area.moveTo(end);
    area.release(end);
    area.settle();
    ASSERT_EQ(transformed.count(), 1);
    EXPECT_DOUBLE_EQ(transformed.at(0).at(0).toDouble(), 1.0);
    EXPECT_NEAR(transformed.at(0).at(1).toDouble(), -30, 1e-9);
    EXPECT_NEAR(transformed.at(0).at(2).toDouble(), -376 + GetParam().distance, 1e-9);
    EXPECT_EQ(clicked.count(), GetParam().click ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(MapCanvas, MapDrag, testing::Values(
    DragCase{"threePoints", 3, true},
    DragCase{"beyondThree", 3.01, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MapInput, DragThatComesBackIsAlsoAClick)
{
    const QPointF start = area.windowPointOf(markers[0]) + QPointF(0, 150);
    area.press(start);
    area.moveTo(start + QPointF(40, 0));
    area.moveTo(start + QPointF(1, 0));
    area.release(start + QPointF(1, 0));
    area.settle();
    EXPECT_EQ(transformed.count(), 2);
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(MapInput, WheelNotchesAndPixelsProposeAScaleAtThePointer)
{
    const QPointF at(300, 200);
    area.wheel(at, {0, 120});
    area.settle();
    ASSERT_EQ(zoomed.count(), 1);
    EXPECT_DOUBLE_EQ(zoomed.at(0).at(0).toDouble(), 1.0015);
    EXPECT_EQ(zoomed.at(0).at(1).toPointF(), area.canvasPointOf(at));
    EXPECT_EQ(area.canvasPointOf(at), QPointF(300, 500));

    area.wheel(at, {0, 60}, {0, 0});  // half a notch: below the threshold
    area.wheel(at, {0, 0}, {0, 0});
    area.settle();
    EXPECT_EQ(zoomed.count(), 1);

    area.wheel(at, {0, -120}, {0, -4});  // a precise device counts its points
    area.settle();
    ASSERT_EQ(zoomed.count(), 2);
    EXPECT_DOUBLE_EQ(zoomed.at(1).at(0).toDouble(), 1.0 - 4 * 0.0015);

    area.setCamera(2.0);
    area.wheel(at, {0, 120});
    area.settle();
    EXPECT_EQ(zoomed.count(), 2);
}

TEST_F(MapInput, PinchProposesTheMagnifiedScale)
{
    area.pinch({500, 350}, 0.1);
    area.settle();
    ASSERT_EQ(zoomed.count(), 1);
    EXPECT_DOUBLE_EQ(zoomed.at(0).at(0).toDouble(), 1.1);
    EXPECT_EQ(zoomed.at(0).at(1).toPointF(), QPointF(500, 350));
}

TEST_F(MapInput, HoverGrowsTheMarkerThenShowsItsToolTip)
{
    setLocalizedLookup([](const QString &key, const QVariantList &arguments) {
        return key + QLatin1Char(' ') + arguments.value(0).toString();
    });
    const QPointF onWarsaw = area.windowPointOf(markers[0]);
    area.hover(onWarsaw);
    EXPECT_EQ(area.canvas->hoveredId(), markers[0].id);
    EXPECT_EQ(area.canvas->animatedSize(markers[0].id), 16);
    for (const double size : {18.0, 19.0, 19.5, 19.75, 19.875, 19.9375, 20.0}) {
        area.clock.advance(16ms);
        EXPECT_EQ(area.canvas->animatedSize(markers[0].id), size);
    }
    EXPECT_FALSE(area.canvas->isEasing());

    area.clock.advance(200ms);  // 0.3 s since the pointer came
    area.settle();
    MapTooltipWindow *tooltip = area.canvas->tooltipWindow();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(tooltip->text(), QStringLiteral("connect_to Warsaw, Poland"));
    EXPECT_TRUE(tooltip->isVisible());
    EXPECT_TRUE(tooltip->flags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(tooltip->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    // centred above the marker, its bottom 16 points over the centre
    const QPointF centre = area.fixture.window().mapToGlobal(onWarsaw);
    EXPECT_NEAR(tooltip->geometry().center().x(), centre.x(), 1);
    EXPECT_NEAR(tooltip->geometry().bottom() + 1, centre.y() - 16, 1);
    area.clock.advance(200ms);
    EXPECT_DOUBLE_EQ(tooltip->currentOpacity(), 1);

    // straight onto the next marker: the first fades out, the second comes 0.3 s later
    area.hover(area.windowPointOf(markers[1]));
    EXPECT_EQ(area.canvas->tooltipWindow(), nullptr);
    EXPECT_EQ(area.canvas->fadingTooltips(), 1);
    EXPECT_TRUE(area.canvas->isTooltipPending());
    EXPECT_EQ(area.canvas->hoveredId(), markers[1].id);
    area.clock.advance(112ms);
    EXPECT_TRUE(area.canvas->isTooltipPending());
    EXPECT_EQ(area.canvas->fadingTooltips(), 0);
    area.clock.advance(200ms);
    area.settle();
    ASSERT_NE(area.canvas->tooltipWindow(), nullptr);
    EXPECT_EQ(area.canvas->tooltipWindow()->text(), QStringLiteral("connect_to Berlin, Germany"));

    // leaving the map shrinks the marker back and hides the tool tip
    area.leaveWindow();
    EXPECT_EQ(area.canvas->hoveredId(), std::nullopt);
    area.clock.advance(500ms);
    EXPECT_EQ(area.canvas->animatedSize(markers[1].id), 16);
    EXPECT_EQ(area.canvas->tooltipWindow(), nullptr);
    EXPECT_EQ(area.canvas->fadingTooltips(), 0);
    setLocalizedLookup({});
}

TEST_F(MapInput, ShortHoverShowsNoToolTipAndNewMarkersAreHoveredAnew)
{
    const QPointF onWarsaw = area.windowPointOf(markers[0]);
    area.hover(onWarsaw);
    area.clock.advance(250ms);
    area.hover(onWarsaw + QPointF(100, 100));
    area.clock.advance(500ms);
    area.settle();
    EXPECT_EQ(area.canvas->tooltipWindow(), nullptr);

    area.hover(onWarsaw);
    area.hover(onWarsaw + QPointF(2, 2));  // within the square: nothing rescheduled
    EXPECT_TRUE(area.canvas->isTooltipPending());
    // a rebuilt list: same places, new markers; the sizes of the old ones go
    const QList<MapAnnotation> rebuilt{makeMarker(warsaw), makeMarker(berlin)};
    area.setMarkers(rebuilt);
    EXPECT_EQ(area.canvas->sizeEntries(), 0);
    area.hover(onWarsaw);
    EXPECT_EQ(area.canvas->hoveredId(), rebuilt[0].id);
    EXPECT_EQ(area.canvas->sizeEntries(), 2);
}

// The window hands the pointer's place to the canvas again after every frame it draws: a marker
// at its size starts no easing and asks for no frame, so the window comes to rest.
TEST_F(MapInput, EasingStopsOnceSizesReachTheirTargetsAndTheWindowRests)
{
    const QPointF onWarsaw = area.windowPointOf(markers[0]);
    area.hover(onWarsaw);
    area.clock.advance(16ms * 7);
    EXPECT_EQ(area.canvas->animatedSize(markers[0].id), 20);
    EXPECT_FALSE(area.canvas->isEasing());
    area.hover(onWarsaw);
    EXPECT_FALSE(area.canvas->isEasing());
    const FrameCounter frames(area.fixture.window());
    EXPECT_TRUE(waitUntil([&] {
        area.clock.advance(16ms);
        return frames.sinceLastFrame() >= 150ms;
    }));
    EXPECT_FALSE(area.canvas->isEasing());

    area.leaveWindow();
    area.clock.advance(16ms * 7);
    EXPECT_EQ(area.canvas->animatedSize(markers[0].id), 16);
    EXPECT_FALSE(area.canvas->isEasing());
}

// A marker's size follows its state as soon as the state changes, without a pointer event: the
// location left shrinks back, the one connected elsewhere grows, and the easing stops with them.
TEST_F(MapInput, MarkerSizeFollowsItsStateWithoutThePointer)
{
    const auto connectedTo = [this](std::optional<qsizetype> index) {
        QList<MapAnnotation> next = markers;  // the same markers, flags refreshed
        for (qsizetype i = 0; i < next.size(); ++i)
            next[i].isConnected = index == i;
        area.setMarkers(next);
    };
    const auto size = [this](qsizetype index) { return area.canvas->animatedSize(markers[index].id); };
    // the pointer passes over the map and leaves it: every marker has a size
    area.hover(area.windowPointOf(markers[0]) + QPointF(0, 150));
    area.leaveWindow();
    area.clock.advance(16ms * 7);
    ASSERT_EQ(size(0), 16);
    ASSERT_EQ(size(1), 16);

    connectedTo(0);
    EXPECT_TRUE(area.canvas->isEasing());
    area.clock.advance(16ms);
    EXPECT_EQ(size(0), 21);
    area.clock.advance(16ms * 7);
    EXPECT_EQ(size(0), 26);
    EXPECT_FALSE(area.canvas->isEasing());

    connectedTo(std::nullopt);
    area.clock.advance(16ms);
    EXPECT_EQ(size(0), 21);
    area.clock.advance(16ms * 7);
    EXPECT_EQ(size(0), 16);
    EXPECT_FALSE(area.canvas->isEasing());

    connectedTo(1);
    area.clock.advance(16ms * 8);
    EXPECT_EQ(size(0), 16);
    EXPECT_EQ(size(1), 26);
    EXPECT_FALSE(area.canvas->isEasing());
    connectedTo(1);  // the same state again: nothing to ease
    EXPECT_FALSE(area.canvas->isEasing());

    // a canvas nobody sees takes its sizes at once
    area.view->setVisible(false);
    area.settle();
    connectedTo(std::nullopt);
    EXPECT_FALSE(area.canvas->isEasing());
    EXPECT_EQ(size(1), 16);
}

// A canvas under another tab draws nothing: its pulse stops, and a marker hovered when it went is
// back at its size when it comes back; shown again, it pulses.
TEST_F(MapInput, CanvasUnderAnotherTabRestsAndForgetsItsHover)
{
    markers.append(makeMarker({"Prague", "Czechia", "CZ-PRG", 50.0755, 14.4378, true}));
    area.setMarkers(markers);
    area.settle();
    EXPECT_TRUE(area.canvas->isPulsing());
    area.clock.advance(200ms);  // the camera has rested
    area.hover(area.windowPointOf(markers[0]));
    area.clock.advance(16ms * 3);
    ASSERT_GT(area.canvas->animatedSize(markers[0].id), 16);

    area.view->setVisible(false);
    area.settle();
    EXPECT_FALSE(area.canvas->isPulsing());
    EXPECT_FALSE(area.canvas->isEasing());
    EXPECT_EQ(area.canvas->hoveredId(), std::nullopt);
    EXPECT_EQ(area.canvas->animatedSize(markers[0].id), 16);
    EXPECT_EQ(area.clock.activeTimers(), 0);

    area.view->setVisible(true);
    area.settle();
    EXPECT_TRUE(area.canvas->isPulsing());
    EXPECT_FALSE(area.canvas->isEasing());
}

TEST_F(MapInput, PulseAndEasingRestWhileTheWindowIsHiddenButAFlightEnds)
{
    area.setMarkers({makeMarker({"Warsaw", "Poland", "PL-WAW", 52.2297, 21.0122, true})});
    area.settle();
    EXPECT_TRUE(area.canvas->isPulsing());
    area.clock.advance(33ms * 3);
    EXPECT_GT(area.canvas->pulse().phase, 0);

    area.fixture.window().hide();
    area.settle();
    EXPECT_FALSE(area.canvas->isPulsing());
    area.hover({100, 100});
    EXPECT_FALSE(area.canvas->isEasing());

    area.canvas->animateToServerLocation({6358.5, 2576.63}, 0.7);
    area.clock.advance(1s);
    area.settle();
    EXPECT_FALSE(area.canvas->isFlying());
    EXPECT_EQ(transformed.count(), 42);

    area.fixture.window().show();
    area.settle();
    EXPECT_TRUE(area.canvas->isPulsing());
}

TEST_F(MapInput, FlightIsCosineEasedAndHoldsTheBoundCameraBack)
{
    const double x0 = area.canvas->mapState().xOffset;
    const QPointF tokyo(6358.5, 2576.63);
    area.canvas->animateToServerLocation(tokyo, 0.7);
    ASSERT_TRUE(area.canvas->isFlying());
    area.clock.advance(17ms * 21);
    area.settle();
    ASSERT_EQ(transformed.count(), 21);
    const double tx = -(tokyo.x() - 4002);
    EXPECT_NEAR(transformed.at(20).at(1).toDouble(), x0 + 0.5 * (tx - x0), 1e-6);

    // the bound camera does not reach the canvas while it flies
    area.setCamera(1.0, 0, 0);
    EXPECT_NEAR(area.canvas->mapState().xOffset, transformed.at(20).at(1).toDouble(), 1e-9);
    area.clock.advance(17ms * 21);
    area.settle();
    EXPECT_FALSE(area.canvas->isFlying());
    EXPECT_NEAR(transformed.last().at(1).toDouble(), tx, 1e-6);
    area.setCamera(1.0, 10, 0);
    EXPECT_EQ(area.canvas->mapState().xOffset, 10);
}

}  // namespace
