/*
 * Drives MapCameraCommands against a MapState the fixture owns, reading and writing it through two
 * lambdas and moving time only by advancing a ManualClock, so each animation frame happens exactly
 * when the test says. The tests cover stepped zooms (0.2 per press over seven 16 ms frames,
 * clamped at 2.0) and instant zooms at a point that keep the map pixel under it. They also cover
 * fit-to-screen targets, the eased reset and fit, and what happens when one command arrives while
 * another is animating. Many cases also check that no timer is left on the clock once the camera
 * has settled.
 */
#include <gtest/gtest.h>

#include "app/scenes/map/canvas/MapCameraCommands.h"
#include "tests/support/ManualClock.h"

using namespace std::chrono_literals;

namespace {

// The commands over a camera the test holds, on a clock it moves: one zoom frame is 16 ms.
class CameraCommands : public testing::Test
{
protected:
    CameraCommands() { camera.containerSize = {1000, 700}; }

    // Seven calls of one frame, 112 ms in all, complete a stepped zoom.
    void frames(int count) { clock.advance(std::chrono::milliseconds(16 * count)); }

    ManualClock clock;
    MapState camera;
    // clock and camera are declared above commands, so both already exist when commands is built
    // with a reference to the clock and lambdas that read and write camera.
    MapCameraCommands commands{clock, [this] { return camera; }, [this](const MapState &next) { camera = next; }};
};

TEST_F(CameraCommands, AnimatedZoomTakesSevenFramesAndStopsAtTheLimit)
{
    camera.scale = 1.9;
    commands.handleZoomIn();
    EXPECT_TRUE(commands.isAnimating());
    EXPECT_EQ(camera.scale, 1.9);  // nothing before the first frame
    frames(1);
    // The first frame covers zoomEasing(1, 7) of the 0.1 left before the 2.0 limit; with t = 1/7
    // that is t²(3 − 2t) = (3 − 2/7)/49.
    EXPECT_NEAR(camera.scale, 1.9 + 0.1 * (3 - 2.0 / 7) / 49, 1e-12);
    frames(6);
    EXPECT_DOUBLE_EQ(camera.scale, 2.0);
    EXPECT_FALSE(commands.isAnimating());

    commands.handleZoomIn();  // at the limit: an animation from 2.0 to 2.0
    // Seven frames of an animation from 2.0 to 2.0 must leave the clamped scale where it is.
    frames(7);
    EXPECT_DOUBLE_EQ(camera.scale, 2.0);
}

TEST_F(CameraCommands, SecondZoomStartsFromTheIntermediateScale)
{
    camera.scale = 1.0;
    commands.handleZoomIn();
    frames(3);
    const double intermediate = camera.scale;
    EXPECT_GT(intermediate, 1.0);
    EXPECT_LT(intermediate, 1.2);
    // Three frames in, the second press starts from the scale reached, so its target is that scale
    // plus 0.2 rather than 1.4.
    commands.handleZoomIn();
    frames(7);
    EXPECT_NEAR(camera.scale, intermediate + 0.2, 1e-12);
    EXPECT_EQ(clock.activeTimers(), 0);
}

TEST_F(CameraCommands, ZoomKeepsTheViewCentre)
{
    camera.scale = 1.0;
    camera.xOffset = 100;
    camera.yOffset = -40;
    commands.handleZoomIn();
    frames(7);
    // The offsets scale with the zoom, 100 × 1.2 = 120 and −40 × 1.2 = −48, so the same map pixel
    // stays at the view's centre; zooming back out restores them.
    EXPECT_NEAR(camera.xOffset, 120, 1e-9);
    EXPECT_NEAR(camera.yOffset, -48, 1e-9);
    commands.handleZoomOut();
    frames(7);
    EXPECT_NEAR(camera.scale, 1.0, 1e-12);
    EXPECT_NEAR(camera.xOffset, 100, 1e-9);
}

TEST_F(CameraCommands, InstantZoomAtAPointKeepsThePixelUnderIt)
{
    camera.scale = 1.0;
    // The point is 400 points right of the centre (500) on the centre line; a 0.06 step keeps the
    // map under it by moving the x offset 400 × 0.06 = 24 to the left, while y stays 0.
    commands.handleInstantZoomInAtPoint({900, 350});
    EXPECT_DOUBLE_EQ(camera.scale, 1.06);
    EXPECT_NEAR(camera.xOffset, -24, 1e-9);
    EXPECT_NEAR(camera.yOffset, 0, 1e-9);

    // Zooming out at the view's centre must give exactly what the plain instant zoom out gives
    // from the same camera.
    const MapState before = camera;
    commands.handleInstantZoomOutAtPoint({500, 350});  // the view's centre
    const MapState atCentre = camera;
    camera = before;
    commands.handleInstantZoomOut();
    EXPECT_EQ(camera, atCentre);
}

TEST_F(CameraCommands, InstantZoomDuringAnAnimationIsOverwrittenByItsNextFrame)
{
    camera.scale = 1.0;
    commands.handleZoomIn();
    frames(2);
    // The instant step lands between frames; the next frame recomputes the scale from the
    // animation's own course, so it ends above the instant value and the animation still finishes
    // at 1.2.
    commands.handleInstantZoomOut();
    const double instant = camera.scale;
    frames(1);
    EXPECT_GT(camera.scale, instant + 0.06);
    frames(4);
    EXPECT_DOUBLE_EQ(camera.scale, 1.2);
}

struct FitCase
{
    const char *name;
    QSizeF container;
    double scale;
};

class FitToScreen : public CameraCommands, public testing::WithParamInterface<FitCase>
{};

TEST_P(FitToScreen, FitsTheWholeMapOrTheMinimum)
{
    camera.scale = 1.7;
    camera.containerSize = GetParam().container;
    commands.fitToScreen(20);
    // 400 ms is more than the fit's 375 ms ease, so the camera must already be at its target.
    clock.advance(400ms);
    EXPECT_NEAR(camera.scale, GetParam().scale, 1e-9);
    EXPECT_FALSE(commands.isAnimating());
}

// Each target is the smaller of (width − 40)/8004 and (height − 40)/4994, 40 being twice the
// padding of 20, clamped to 0.5 … 2.0: narrow gives (4042 − 40)/8004 = 0.5, low (2537 − 40)/4994 =
// 0.5, and huge about 4.99, clamped to 2.0.
INSTANTIATE_TEST_SUITE_P(CameraCommands, FitToScreen, testing::Values(
    FitCase{"narrow", {4042, 9000}, 0.5},
    FitCase{"low", {9000, 2537}, 0.5},
    FitCase{"large", {8100, 5100}, (8100.0 - 40) / 8004},
    FitCase{"huge", {40000, 30000}, 2.0}),
    [](const auto &info) { return std::string(info.param.name); });

// A map far larger than its view, zoomed in from where a reset or a fit eases it down.
class ZoomedIn : public CameraCommands
{
public:
    // Static, so a case struct can hold a reset or a fit as a plain function pointer.
    static void reset(MapCameraCommands &commands) { commands.handleResetZoom(); }
    static void fit(MapCameraCommands &commands) { commands.fitToScreen(20); }

protected:
    ZoomedIn()
    {
        camera.containerSize = {8100, 5100};
        // Starting at 1.6, above both targets, every eased frame must lower the scale.
        camera.scale = 1.6;
    }
};

// Reset and fit ease in and out over their time: nothing moves before the first frame, the first
// frame moves less than its share of the time, half the time is half the way, and the last frame
// lands on the target and stops the timer.
struct EasedCase
{
    const char *name;
    void (*command)(MapCameraCommands &);
    std::chrono::milliseconds duration;
    double scale;
};

class EasedMove : public ZoomedIn, public testing::WithParamInterface<EasedCase>
{};

TEST_P(EasedMove, EasesInAndOutAndStopsAtTheTarget)
{
    const EasedCase &c = GetParam();
    camera.xOffset = 300;
    const double start = camera.scale;
    c.command(commands);
    EXPECT_EQ(camera.scale, start);
    EXPECT_TRUE(commands.isAnimating());

    frames(1);
    // The share of the way covered in the first 16 ms must be below 16/duration, the share a
    // linear move would cover, which shows the start eases in.
    const double firstShare = (camera.scale - start) / (c.scale - start);
    EXPECT_GT(firstShare, 0);
    EXPECT_LT(firstShare, 16.0 / double(c.duration.count()));
    double last = camera.scale;
    std::chrono::milliseconds elapsed = 16ms;
    // The cap of twice the duration ends the loop even if the animation never stops.
    while (commands.isAnimating() && elapsed < 2 * c.duration) {
        frames(1);
        elapsed += 16ms;
        EXPECT_LT(camera.scale, last) << "at " << elapsed.count() << " ms";
        last = camera.scale;
        // Durations divide in whole numbers: 250/32 = 7 puts the check at 112 ms of 250, and
        // 375/32 = 11 at 176 ms of 375, both near the midpoint where half the way is expected
        // within 0.1.
        if (elapsed == 16ms * (c.duration / 32ms)) {
            EXPECT_NEAR((camera.scale - start) / (c.scale - start), 0.5, 0.1);
        }
    }
    // The last frame comes no later than one frame after the duration has passed.
    EXPECT_GE(elapsed, c.duration);
    EXPECT_LT(elapsed, c.duration + 16ms);
    EXPECT_NEAR(camera.scale, c.scale, 1e-12);
    EXPECT_FALSE(commands.isAnimating());
    EXPECT_EQ(clock.activeTimers(), 0);
}

INSTANTIATE_TEST_SUITE_P(CameraCommands, EasedMove, testing::Values(
    EasedCase{"reset", ZoomedIn::reset, 250ms, 0.5},
    EasedCase{"fit", ZoomedIn::fit, 375ms, (8100.0 - 40) / 8004}),
    [](const auto &info) { return std::string(info.param.name); });

// A wheel or pinch zoom 100 ms into a reset or a fit ends the ease where it got: the camera the
// gesture made stays, and no timer is left.
struct GestureCase
{
    const char *name;
    void (*ease)(MapCameraCommands &);
    void (*gesture)(MapCameraCommands &);
    double change;
};

class GestureDuringEase : public ZoomedIn, public testing::WithParamInterface<GestureCase>
{};

TEST_P(GestureDuringEase, KeepsTheGesturesCamera)
{
    const GestureCase &c = GetParam();
    c.ease(commands);
    // 100 ms is part way through both eases (250 and 375 ms), so the scale has dropped below 1.6
    // but not reached its target.
    clock.advance(100ms);
    const double eased = camera.scale;
    ASSERT_LT(eased, 1.6);
    c.gesture(commands);
    const MapState gestured = camera;
    // The gesture applies its fixed ±0.06 step to the scale the ease had reached, and the 500 ms
    // that follow show the ease does not resume.
    EXPECT_NEAR(gestured.scale, eased + c.change, 1e-12);
    EXPECT_FALSE(commands.isAnimating());
    clock.advance(500ms);
    EXPECT_EQ(camera, gestured);
    EXPECT_EQ(clock.activeTimers(), 0);
}

INSTANTIATE_TEST_SUITE_P(CameraCommands, GestureDuringEase, testing::Values(
    GestureCase{"fitThenWheelIn", ZoomedIn::fit,
        [](MapCameraCommands &commands) { commands.handleInstantZoomInAtPoint({900, 350}); }, 0.06},
    GestureCase{"fitThenPinchOut", ZoomedIn::fit,
        [](MapCameraCommands &commands) { commands.handleInstantZoomOutAtPoint({100, 600}); }, -0.06},
    GestureCase{"resetThenZoomIn", ZoomedIn::reset,
        [](MapCameraCommands &commands) { commands.handleInstantZoomIn(); }, 0.06},
    GestureCase{"resetThenZoomOut", ZoomedIn::reset,
        [](MapCameraCommands &commands) { commands.handleInstantZoomOut(); }, -0.06}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CameraCommands, ZoomDuringAResetTakesOverFromWhereItGot)
{
    camera.scale = 1.6;
    commands.handleResetZoom();
    // Eight frames are 128 ms, about half of the 250 ms reset.
    frames(8);
    const double reached = camera.scale;
    commands.handleZoomIn();
    frames(7);
    // The stepped zoom adds its 0.2 to the reset's intermediate scale, and the reset's timer is
    // gone with it.
    EXPECT_NEAR(camera.scale, reached + 0.2, 1e-12);
    EXPECT_FALSE(commands.isAnimating());
    EXPECT_EQ(clock.activeTimers(), 0);
}

}  // namespace
