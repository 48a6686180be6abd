/*
 * Checks the arithmetic under the map canvas without a window: MapFrame turning bitmap pixels into
 * canvas points and back, MarkerHitGrid finding which marker square holds a point, and the
 * per-frame steps for marker size, pulse, zoom and flight. The grid is checked against a plain
 * scan of the marker list in list order, so the earliest marker that holds the point is the
 * expected answer.
 */
#include <gtest/gtest.h>
#include <vector>

#include "app/scenes/map/canvas/MapAnimationSteps.h"
#include "app/scenes/map/canvas/MapCanvasGeometry.h"
#include "app/scenes/map/canvas/MapProjection.h"
#include "app/scenes/map/canvas/MarkerHitGrid.h"

namespace {

const QSizeF bitmap(MapProjection::mapWidth, MapProjection::mapHeight);

TEST(MapCanvasGeometry, FramePlacesPixelsAndBack)
{
    const MapFrame frame{2.0, 100, -40, {1000, 700}, bitmap};
    // The pixel (4002, 2497) lands at the container's centre (500, 350) moved by the offsets, 100
    // across and −40 on y: 600 and 310.
    const QPointF centre = frame.canvasPoint({4002, 2497});
    EXPECT_DOUBLE_EQ(centre.x(), 600);
    EXPECT_DOUBLE_EQ(centre.y(), 310);
    // y is up: a pixel lower on the bitmap is lower in the canvas
    EXPECT_LT(frame.canvasPoint({4002, 2500}).y(), centre.y());
    const QPointF back = frame.pixelAt(frame.canvasPoint({123.5, 4000.25}));
    EXPECT_NEAR(back.x(), 123.5, 1e-9);
    EXPECT_NEAR(back.y(), 4000.25, 1e-9);
}

struct HitCase
{
    const char *name;
    bool connected;
    double dx;  // from the marker's centre, in points
    bool hit;
};

class MarkerHit : public testing::TestWithParam<HitCase>
{};

TEST_P(MarkerHit, UsesTheSquareOfTheMarkersKind)
{
    const auto &[name, connected, dx, hit] = GetParam();
    const MapFrame frame{1.0, 0, 0, {1000, 700}, bitmap};
    const QPointF pixel(4000, 2500);
    const MarkerKind kind = connected ? MarkerKind::connected : MarkerKind::ordinary;
    MarkerHitGrid grid(bitmap);
    // One marker whose square has the side for its kind; the 0 is its list index.
    grid.rebuild({{pixel, MarkerSizes::hitSide(kind), 0}});
    const QPointF point = frame.canvasPoint(pixel) + QPointF(dx, 0);
    EXPECT_EQ(grid.find(point, frame).has_value(), hit);
}

// Squares include their low edge and exclude the high one: an ordinary side of 20 holds −10 but
// not +10, and a connected side of 26 reaches 12 but not 13.
INSTANTIATE_TEST_SUITE_P(MapCanvas, MarkerHit, testing::Values(
    HitCase{"connectedAt12", true, 12, true},
    HitCase{"ordinaryAt12", false, 12, false},
    HitCase{"ordinaryLowEdgeInside", false, -10, true},
    HitCase{"ordinaryHighEdgeOutside", false, 10, false},
    HitCase{"connectedHighEdgeOutside", true, 13, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MarkerHitGrid, EarlierMarkerWinsOverlaps)
{
    const MapFrame frame{0.5, 0, 0, {1000, 700}, bitmap};
    MarkerHitGrid grid(bitmap);
    // the later marker is drawn on top, the earlier one answers; list indices skip an unplaceable one
    grid.rebuild({{{4010, 2500}, 20, 0}, {{4000, 2500}, 26, 2}});
    // At scale 0.5 one point spans two pixels, so the first square spans 4010 ± 20 pixels and the
    // second 4000 ± 26: 4005 lies in both and answers 0, 3985 lies only in the second and answers
    // its index 2, and 3900 lies in neither.
    EXPECT_EQ(grid.find(frame.canvasPoint({4005, 2500}), frame), 0);
    EXPECT_EQ(grid.find(frame.canvasPoint({3985, 2500}), frame), 2);
    EXPECT_FALSE(grid.find(frame.canvasPoint({3900, 2500}), frame));
}

// The grid answers as a scan of the whole list would, across cells, scales and far-off markers.
TEST(MarkerHitGrid, AgreesWithAScanOfTheList)
{
    std::vector<MarkerHitGrid::Marker> markers;
    for (int i = 0; i < 600; ++i) {
        // Multiplying by large primes modulo the two ranges scatters the markers; quarter-pixel
        // steps fall across cell borders, and every 50th marker is moved 40000 pixels away.
        const double x = (i * 7919) % 8004 + (i % 3) * 0.25;
        const double y = (i * 104729) % 4994 - (i % 50 == 0 ? 40000 : 0);
        markers.push_back({{x, y}, i % 4 == 0 ? 26.0 : 20.0, i});
    }
    MarkerHitGrid grid(bitmap);
    grid.rebuild(markers);
    for (double scale : {0.5, 1.3, 2.0}) {
        const MapFrame frame{scale, 37, -12, {1280, 800}, bitmap};
        for (const auto &target : markers) {
            // Nudges of 0 and 9.9 fall inside either square size, 12.9 only inside a side of 26,
            // and −13 on the low edge of a 26 square.
            for (const QPointF nudge : {QPointF(0, 0), QPointF(9.9, -9.9), QPointF(12.9, 12.9), QPointF(-13, 0)}) {
                const QPointF point = frame.canvasPoint(target.pixel) + nudge;
                std::optional<int> scan;
                for (const auto &marker : markers) {
                    // The reference answer: the first marker in list order whose square holds the
                    // point.
                    if (hitSquareContains(frame.canvasPoint(marker.pixel), marker.side, point)) {
                        scan = marker.index;
                        break;
                    }
                }
                ASSERT_EQ(grid.find(point, frame), scan) << scale << " " << target.index;
            }
        }
    }
}

TEST(MapAnimationSteps, SizeEasingHalvesThenSnaps)
{
    double size = 16;
    std::vector<double> seen;
    for (SizeStep step = easeMarkerSize(size, 20);; step = easeMarkerSize(size, 20)) {
        size = step.size;
        seen.push_back(size);
        if (!step.moved)
            break;
    }
    // Each step halves the gap to 20; once the gap is 0.0625, the next step lands on 20 and
    // reports no movement, which ends the loop.
    EXPECT_EQ(seen, (std::vector<double>{18, 19, 19.5, 19.75, 19.875, 19.9375, 20}));
}

TEST(MapAnimationSteps, PulseSweepsUpAndDown)
{
    PulseState pulse;
    pulse.tick();
    // Each tick moves the phase by 1/36; after 36 ticks it reaches 1 and the direction turns to −1
    // with the halo at 1.3, and 36 more bring it back to 0, going up again.
    EXPECT_NEAR(pulse.phase, 1.0 / 36, 1e-12);
    for (int tick = 1; tick < 36; ++tick)
        pulse.tick();
    EXPECT_EQ(pulse, (PulseState{1, -1}));
    EXPECT_DOUBLE_EQ(pulse.haloScale(), 1.3);
    for (int tick = 0; tick < 36; ++tick)
        pulse.tick();
    EXPECT_EQ(pulse, (PulseState{0, 1}));
}

TEST(MapAnimationSteps, ZoomAndFlightEasings)
{
    EXPECT_DOUBLE_EQ(zoomEasing(0, 7), 0);
    EXPECT_DOUBLE_EQ(zoomEasing(7, 7), 1);
    // Frames past the count stay at 1 instead of overshooting.
    EXPECT_DOUBLE_EQ(zoomEasing(9, 7), 1);
    EXPECT_NEAR(zoomEasing(1, 7), (3 - 2.0 / 7) / 49, 1e-12);

    // A 0.7 s flight has 42 frames; a very short or an infinite duration gives none.
    EXPECT_EQ(flightFrameCount(0.7), 42);
    EXPECT_EQ(flightFrameCount(0.01), 0);
    EXPECT_EQ(flightFrameCount(INFINITY), 0);
    EXPECT_NEAR(flightEasing(21, 42), 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(flightEasing(42, 42), 1);
}

}  // namespace
