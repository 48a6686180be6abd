/*
 * Checks AnimatedBorderModifier, a ring drawn around a square frame. The tests cover its scale
 * formula and its self-sizing. They cover the direction and period of its spin, the restart of the
 * spin on each entry into animating, and the 300 ms cross-fade between states. They also check
 * that the ring asks the window for frames only while it is visible and moving. Rings are built
 * the way QML builds them and run on a ManualClock, so time passes only when a test advances it.
 * Colours are sampled from painted images at points on the ring's circle.
 */
#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QtMath>
#include <gtest/gtest.h>
#include <memory>

#include "app/controls/AnimatedBorderModifier.h"
#include "tests/support/Harness.h"
#include "tests/support/ManualClock.h"
#include "tests/support/view/FrameCounter.h"
#include "tests/support/view/ViewFixture.h"

namespace {
struct ScaleCase
{
    const char *name;
    // The frame's size, the border width and the gap between frame and ring, with the scale that
    // ringScale is expected to return.
    qreal width, height, borderWidth, gap;
    qreal expected;
};

class RingScale : public testing::TestWithParam<ScaleCase>
{};

// A ring as QML makes one: its first state drawn as it is.
std::unique_ptr<AnimatedBorderModifier> makeRing(Clock &clock, BorderAnimationState::Value state, qreal borderWidth = 3)
{
    auto ring = std::make_unique<AnimatedBorderModifier>();
    // classBegin and componentComplete are called through the QQmlParserStatus interface,
    // bracketing the setters as the QML engine does. The clock is set before either is called.
    QQmlParserStatus &creation = *ring;
    ring->setClock(clock);
    creation.classBegin();
    ring->setFrameWidth(40);
    ring->setFrameHeight(40);
    ring->setBorderWidth(borderWidth);
    ring->setBorderState(state);
    creation.componentComplete();
    return ring;
}

// Puts `ring` in `host`, which deletes it: a parent item alone does not.
void hostOwns(QQuickItem *host, AnimatedBorderModifier *ring)
{
    ring->setParent(host);
    ring->setParentItem(host);
}

QImage paintOf(AnimatedBorderModifier &ring)
{
    // The image is transparent and the size of the item, so any pixel with alpha was painted by
    // the ring.
    QImage image(int(ring.width()), int(ring.height()), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    ring.paint(&painter);
    return image;
}

// The colour on the ring at `degrees` clockwise from its rightmost point.
QColor onRing(const QImage &image, qreal radius, qreal degrees)
{
    // Image y grows downward, so positive angles go clockwise on screen.
    const qreal angle = qDegreesToRadians(degrees);
    return image.pixelColor(int(image.width() / 2.0 + radius * qCos(angle)),
                           int(image.height() / 2.0 + radius * qSin(angle)));
}

bool isGreen(const QColor &c)
{
    // Only a mostly opaque, strongly green and weakly red pixel counts as green.
    return c.alpha() > 128 && c.green() > 150 && c.red() < 120;
}
} // namespace

TEST_P(RingScale, FollowsTheGapAndTheShorterSide)
{
    const ScaleCase &c = GetParam();
    EXPECT_NEAR(AnimatedBorderModifier::ringScale(c.width, c.height, c.borderWidth, c.gap), c.expected, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(AnimatedBorder, RingScale, testing::Values(
    ScaleCase{"noGap", 40, 40, 1, 0, 1.05},
    ScaleCase{"negativeGap", 40, 40, 1, -2, 1.05},
    ScaleCase{"wideFrame", 40, 30, 1, 3, (0.5 + 3 + 15) / 15.0},
    ScaleCase{"tallFrame", 30, 40, 1, 3, (0.5 + 3 + 15) / 15.0},
    ScaleCase{"thickBorder", 20, 20, 2, 4, 1.5}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AnimatedBorder, SizesItselfToTheScaledRingSoNothingIsClipped)
{
    ManualClock clock;
    const auto ring = makeRing(clock, BorderAnimationState::Selected, 1);
    ring->setGap(3);
    // With border 1 and gap 3 the scale is 23.5 / 20 = 1.175, so the ring is 41 × 1.175 ≈ 48.2
    // wide.
    const qreal ringDiameter = (40 + 1) * ring->ringScale();
    EXPECT_GE(ring->width(), ringDiameter);
    EXPECT_EQ(ring->width(), ring->height());
    ring->setFrameWidth(60);  // a wider frame keeps the ring of its shorter side
    // The frame's shorter side is still 40, so the ring is the same and the width stays within a
    // pixel of the ring plus 4.
    EXPECT_NEAR(ring->width(), ringDiameter + 4, 1);
}

TEST(AnimatedBorder, TheArcRunsClockwiseFromTheRightmostPointAndTurnsOnceIn1point5Seconds)
{
    ManualClock clock;
    const auto ring = makeRing(clock, BorderAnimationState::Animating);
    const qreal radius = 20 * ring->ringScale();
    QImage frame = paintOf(*ring);
    // 0.3 of the circle: from 0 to 108 degrees, downwards on screen
    EXPECT_TRUE(isGreen(onRing(frame, radius, 20)));
    EXPECT_TRUE(isGreen(onRing(frame, radius, 90)));
    EXPECT_FALSE(isGreen(onRing(frame, radius, 200)));
    EXPECT_FALSE(isGreen(onRing(frame, radius, 270)));

    // 750 ms is half of the 1.5 s turn, so the arc has moved 180 degrees.
    clock.advance(750ms);  // half a turn
    EXPECT_NEAR(ring->spinAngle(), 180, 1e-6);
    frame = paintOf(*ring);
    EXPECT_TRUE(isGreen(onRing(frame, radius, 200)));
    EXPECT_TRUE(isGreen(onRing(frame, radius, 270)));
    EXPECT_FALSE(isGreen(onRing(frame, radius, 20)));

    clock.advance(750ms);
    // A full turn wraps back to 0 rather than reaching 360.
    EXPECT_NEAR(ring->spinAngle(), 0, 1e-6);
}

TEST(AnimatedBorder, EachEntryIntoAnimatingSpinsFromAngleZero)
{
    ManualClock clock;
    const auto ring = makeRing(clock, BorderAnimationState::Animating);
    // Time spent animating and paused before re-entry leaves no trace on the angle.
    clock.advance(500ms);
    ring->setBorderState(BorderAnimationState::Paused);
    clock.advance(400ms);
    ring->setBorderState(BorderAnimationState::Animating);
    EXPECT_NEAR(ring->spinAngle(), 0, 1e-6);
    clock.advance(300ms);
    // 300 ms of a 1500 ms turn is 72 degrees.
    EXPECT_NEAR(ring->spinAngle(), 72, 1e-6);
}

TEST(AnimatedBorder, AChangeOfStateCrossFadesIn300Milliseconds)
{
    ManualClock clock;
    const auto ring = makeRing(clock, BorderAnimationState::Selected, 1);
    // The radius is a quarter pixel inside the half-side, and the lambda below searches 1.5 pixels
    // either side of it.
    const qreal radius = (20 - 0.25) * ring->ringScale();
    const auto strongest = [&](const QImage &image) {
        // the ring is thin: take the strongest pixel around its leftmost point
        QColor best(Qt::transparent);
        for (qreal r = radius - 1.5; r <= radius + 1.5; r += 0.25) {
            const QColor c = onRing(image, r, 180);
            if (c.alpha() > best.alpha())
                best = c;
        }
        return best;
    };
    const QColor green = strongest(paintOf(*ring));
    EXPECT_GT(green.green(), green.red());
    ring->setBorderState(BorderAnimationState::Paused);
    EXPECT_EQ(strongest(paintOf(*ring)), green);  // the change starts from the old drawing
    clock.advance(150ms);
    // Halfway through the fade, the colour has already moved toward the orange of the paused
    // state.
    const QColor halfway = strongest(paintOf(*ring));
    EXPECT_GT(halfway.red(), green.red());
    clock.advance(150ms);
    const QColor orange = strongest(paintOf(*ring));
    EXPECT_GT(orange.red(), orange.green());
    EXPECT_GT(orange.green(), orange.blue());
}

TEST(AnimatedBorder, AppearingWhileAnimatingStartsTheSpinThen)
{
    ManualClock clock;
    ViewFixture fixture({.size = {200, 200}});
    auto ring = makeRing(clock, BorderAnimationState::Animating);
    // 1000 ms of a 1500 ms turn gives 240 degrees before the ring is shown.
    clock.advance(1000ms);
    EXPECT_NEAR(ring->spinAngle(), 240, 1e-6);
    auto *host = new QQuickItem;
    hostOwns(host, ring.release());
    ASSERT_NE(fixture.show(host), nullptr);
    // The host's only child item is the ring it was given.
    const auto *shown = static_cast<AnimatedBorderModifier *>(host->childItems().first());
    EXPECT_NEAR(shown->spinAngle(), 0, 1e-6);
}

TEST(AnimatedBorder, OnlyAnimatingAsksTheWindowForFrames)
{
    ManualClock clock;
    ViewFixture fixture({.size = {200, 200}});
    auto *host = new QQuickItem;
    auto ring = makeRing(clock, BorderAnimationState::Selected);
    AnimatedBorderModifier *shown = ring.release();
    hostOwns(host, shown);
    ASSERT_NE(fixture.show(host), nullptr);
    int frames = 0;
    // The host is the context object, so the counter is disconnected when the host is deleted.
    QObject::connect(&fixture.window(), &QQuickWindow::frameSwapped, host, [&] { ++frames; });
    // the window stops drawing: no frame for a while (what was asked before has been drawn)
    const auto settles = [&] {
        // Counts frames in 150 ms windows and succeeds at the first window with none.
        return waitUntil([&] {
            frames = 0;
            pumpEvents(150ms);
            return frames == 0;
        });
    };
    // the window keeps drawing without anyone asking
    const auto keepsDrawing = [&] {
        frames = 0;
        return waitUntil([&] { return frames >= 5; });
    };
    EXPECT_TRUE(settles());
    // Selected asks for nothing, while animating keeps the window drawing.
    shown->setBorderState(BorderAnimationState::Animating);
    EXPECT_TRUE(keepsDrawing());
    shown->setBorderState(BorderAnimationState::Paused);
    // The manual clock stands still, so the fade to paused never ends by itself and frames keep
    // coming until the clock is advanced.
    EXPECT_TRUE(keepsDrawing());  // the change runs on the clock
    clock.advance(300ms);
    // Advancing the full 300 ms ends the fade, and paused asks for no more frames.
    EXPECT_TRUE(settles());
}

// A spinning ring under a hidden item (another tab, a row that is not shown) asks for no frame; it
// spins again once shown.
TEST(AnimatedBorder, AHiddenSpinningRingAsksForNoFrames)
{
    ManualClock clock;
    ViewFixture fixture({.size = {200, 200}});
    auto *host = new QQuickItem;
    auto *hidden = new QQuickItem(host);
    // The hidden item owns the ring, so the ring is under an invisible parent while the host is
    // shown.
    hostOwns(hidden, makeRing(clock, BorderAnimationState::Animating).release());
    hidden->setVisible(false);
    ASSERT_NE(fixture.show(host), nullptr);
    const FrameCounter frames(fixture.window());
    // 150 ms with no frame shows that the hidden spinning ring is not asking for any.
    EXPECT_TRUE(waitUntil([&] { return frames.sinceLastFrame() >= 150ms; }));
    hidden->setVisible(true);
    EXPECT_TRUE(waitUntil([&] { return frames.frames() >= 5; }));
}
