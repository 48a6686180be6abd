/*
 * Checks the helpers behind a map marker's tool tip. These pick the localized text for what a
 * click would do and the background tint from the marker's display kind. They also size the padded
 * box around the text and place that box by the marker within its screen. The lookup is swapped
 * for one that echoes the key and first argument, so each expected string reads as key|argument.
 */
#include <gtest/gtest.h>

#include "app/scenes/map/canvas/MapTooltipContent.h"
#include "text/Localized.h"
#include "tests/support/QtPrinters.h"

namespace {

struct TextCase
{
    const char *name;
    bool connected, connecting, paused, anyConnected;
    const char *key;
    MarkerKind tint;
};

// Derives the kind through MapAnnotation::displayKind rather than naming it; the
// connectedAndConnecting case shows connecting wins over connected there.
MarkerKind kindOf(bool connecting, bool paused, bool connected)
{
    MapAnnotation marker;
    marker.isConnecting = connecting;
    marker.isPaused = paused;
    marker.isConnected = connected;
    return marker.displayKind();
}

class TooltipTextRule : public testing::TestWithParam<TextCase>
{
protected:
    // Puts an empty lookup back after each case so the echoing one set inside the test does not
    // reach other tests.
    void TearDown() override { setLocalizedLookup({}); }
};

TEST_P(TooltipTextRule, NamesWhatAClickWouldDo)
{
    const TextCase &c = GetParam();
    setLocalizedLookup([](const QString &key, const QVariantList &arguments) {
        return key + QLatin1Char('|') + arguments.value(0).toString();
    });
    const TooltipSubject subject{c.connected, c.connecting, kindOf(c.connecting, c.paused, c.connected),
                                 QStringLiteral("Warsaw"), QStringLiteral("<b>Poland</b>")};
    // The single argument joins city and country with a comma and keeps the country's markup as
    // given.
    EXPECT_EQ(tooltipText(subject, c.anyConnected), QString::fromLatin1(c.key) + QStringLiteral("|Warsaw, <b>Poland</b>"));
    EXPECT_EQ(tooltipBackground(subject.kind), tooltipBackground(c.tint));
}

// Connected picks disconnect_from even while connecting, and connecting alone picks connecting_to.
// Otherwise it is switch_to when another location is connected, else connect_to, paused or not.
INSTANTIATE_TEST_SUITE_P(MapTooltip, TooltipTextRule, testing::Values(
    TextCase{"connected", true, false, false, true, "disconnect_from", MarkerKind::connected},
    TextCase{"connecting", false, true, false, false, "connecting_to", MarkerKind::connecting},
    TextCase{"connectedAndConnecting", true, true, false, true, "disconnect_from", MarkerKind::connecting},
    TextCase{"otherConnected", false, false, false, true, "switch_to", MarkerKind::ordinary},
    TextCase{"nothingConnected", false, false, false, false, "connect_to", MarkerKind::ordinary},
    TextCase{"pausedElsewhereConnected", false, false, true, true, "switch_to", MarkerKind::paused},
    TextCase{"pausedAlone", false, false, true, false, "connect_to", MarkerKind::paused}),
    [](const auto &info) { return std::string(info.param.name); });

// Connecting and connected tips are nearly opaque at 0.9 and ordinary ones lighter at 0.7, each
// led by its own channel; paused shares the ordinary colour exactly.
TEST(MapTooltip, ColoursByKind)
{
    EXPECT_NEAR(tooltipBackground(MarkerKind::connecting).alphaF(), 0.9, 1e-3);
    EXPECT_NEAR(tooltipBackground(MarkerKind::connected).alphaF(), 0.9, 1e-3);
    EXPECT_NEAR(tooltipBackground(MarkerKind::ordinary).alphaF(), 0.7, 1e-3);
    EXPECT_EQ(tooltipBackground(MarkerKind::paused), tooltipBackground(MarkerKind::ordinary));
    EXPECT_GT(tooltipBackground(MarkerKind::connecting).redF(), 0.9f);
    EXPECT_GT(tooltipBackground(MarkerKind::connected).greenF(), 0.7f);
    EXPECT_GT(tooltipBackground(MarkerKind::ordinary).blueF(), 0.9f);
}

TEST(MapTooltip, SizeWrapsTheTextWithPadding)
{
    // Each side is rounded up and then padded, 30 across and 10 down: 10.2 × 14.5 becomes 11 × 15,
    // then 41 × 25.
    EXPECT_EQ(tooltipSize({10, 15}), QSizeF(40, 25));
    EXPECT_EQ(tooltipSize({10.2, 14.5}), QSizeF(41, 25));
}

struct PlacementCase
{
    const char *name;
    QPointF marker;
    std::optional<QRectF> screen;
    QPointF topLeft;
};

class TooltipPlacement : public testing::TestWithParam<PlacementCase>
{};

TEST_P(TooltipPlacement, SitsAboveTheMarkerInsideItsScreen)
{
    const auto &[name, marker, screen, topLeft] = GetParam();
    EXPECT_EQ(tooltipGeometry(marker, {100, 25}, screen), QRectF(topLeft, QSizeF(100, 25)));
}

// A 100 x 25 tool tip; the second screen lies right of the first, from x 1920.
const QRectF left(0, 0, 1920, 1080);
const QRectF right(1920, 0, 1280, 1024);

// The 100 × 25 box is centred 50 left of the marker with its bottom 16 above it, so a marker at y
// 500 gives 459. Near a side it stops 5 inside the screen (30 → 5, 1900 → 1815, 1940 → 1925, 3190
// → 3095). With no room above it goes 16 below (30 → 46). With no screen it is neither clamped nor
// flipped (10 → -31).
INSTANTIATE_TEST_SUITE_P(MapTooltip, TooltipPlacement, testing::Values(
    PlacementCase{"above", {500, 500}, left, {450, 459}},
    PlacementCase{"leftEdge", {30, 500}, left, {5, 459}},
    PlacementCase{"rightEdge", {1900, 500}, left, {1815, 459}},
    PlacementCase{"belowAtTop", {500, 30}, left, {450, 46}},
    PlacementCase{"secondScreenLeftEdge", {1940, 500}, right, {1925, 459}},
    PlacementCase{"secondScreenMiddle", {2500, 500}, right, {2450, 459}},
    PlacementCase{"secondScreenRightEdge", {3190, 500}, right, {3095, 459}},
    PlacementCase{"noScreen", {3190, 10}, std::nullopt, {3140, -31}}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
