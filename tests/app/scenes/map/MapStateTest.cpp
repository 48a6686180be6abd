/*
 * Tests the map camera's rules and the map markers. A table of `update` cases checks that offsets
 * are clamped to the map's edges, that the map is centred when it fits, and that scales are
 * bounded. Further tests check the camera's defaults and `constrainOffsets` on each axis. The
 * marker tests check equality and which flag decides how a marker is drawn.
 */
#include <gtest/gtest.h>

#include "app/scenes/map/MapAnnotation.h"
#include "app/scenes/map/MapState.h"

namespace {

// A camera in a 1000 x 700 view: at scale 0.5 the map is 4002 x 2497, so xOffset reaches
// ±1501 and yOffset ±898.5.
MapState camera(double scale = 0.5, double x = 0, double y = 0)
{
    // The limits in the comment above come from (4002 − 1000) / 2 = 1501 and (2497 − 700) / 2 =
    // 898.5.
    MapState state;
    state.containerSize = QSizeF(1000, 700);
    state.scale = scale;
    state.xOffset = x;
    state.yOffset = y;
    return state;
}

// Any optional left empty is passed to `update` as empty, so that value is not changed.
struct UpdateCase
{
    const char *name;
    MapState start;
    std::optional<double> scale;
    std::optional<double> x;
    std::optional<double> y;
    std::optional<QSizeF> container;
    double expectedScale;
    double expectedX;
    double expectedY;
};

void PrintTo(const UpdateCase &c, std::ostream *out)
{
    *out << c.name;
}

class MapStateUpdate : public testing::TestWithParam<UpdateCase>
{
};

} // namespace

TEST_P(MapStateUpdate, ClampsAndKeepsTheCorner)
{
    const UpdateCase &c = GetParam();
    MapState state = c.start;
    state.update(c.scale, c.x, c.y, c.container);
    // The tolerances allow for floating-point error in the clamping arithmetic.
    EXPECT_NEAR(state.scale, c.expectedScale, 1e-9);
    EXPECT_NEAR(state.xOffset, c.expectedX, 1e-6);
    EXPECT_NEAR(state.yOffset, c.expectedY, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    MapState, MapStateUpdate,
    testing::Values(
        UpdateCase{"offsetsWithinTheEdges", camera(), std::nullopt, 1200, -800, std::nullopt, 0.5, 1200, -800},
        UpdateCase{"offsetsClampedToTheEdges", camera(), std::nullopt, 5000, -5000, std::nullopt, 0.5, 1501, -898.5},
        UpdateCase{"clampingIsInclusive", camera(), std::nullopt, -1501, 898.5, std::nullopt, 0.5, -1501, 898.5},
        UpdateCase{"aContainerAloneReclamps", camera(0.5, 1501, 898.5), std::nullopt, std::nullopt, std::nullopt,
                   QSizeF(3002, 2497), 0.5, 500, 0},
        UpdateCase{"aMapThatFitsIsCentred", camera(0.5, 10, 10), std::nullopt, 300, 300, QSizeF(5000, 3000), 0.5, 0, 0},
        UpdateCase{"aTinyScaleStepTakesTheOffsets", camera(0.5), 0.5005, 10, 20, std::nullopt, 0.5005, 10, 20},
        UpdateCase{"aScaleChangeIgnoresTheOffsets", camera(0.5), 1.0, 0, 0, std::nullopt, 1.0, -500, -350},
        UpdateCase{"theMaximumKeepsTheOffsets", camera(2.0, 100, -50), 2.5, 7, 7, std::nullopt, 2.0, 100, -50},
        UpdateCase{"theMinimumHolds", camera(0.5, 100, 100), 0.1, std::nullopt, std::nullopt, std::nullopt, 0.5, 100,
                   100}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MapState, StartsAtTheWholeWorld)
{
    const MapState state;
    EXPECT_EQ(state.scale, 0.5);
    EXPECT_EQ(state.xOffset, 0);
    EXPECT_EQ(state.containerSize, QSizeF(0, 0));
    EXPECT_EQ(state.mapSize, QSizeF(8004, 4994));
    EXPECT_EQ(state.minScale, 0.5);
    EXPECT_EQ(state.maxScale, 2.0);
}

TEST(MapState, ConstrainOffsetsClampsEachAxisOnItsOwn)
{
    const QPointF clamped = MapState::constrainOffsets(-9000, 12, 1.0, QSizeF(1000, 6000), QSizeF(8004, 4994));
    // At scale 1.0 the map stays 8004 wide, so x may reach (8004 − 1000) / 2 = 3502 and −9000
    // becomes −3502; vertically, 4994 is less than 6000.
    EXPECT_DOUBLE_EQ(clamped.x(), -3502);
    EXPECT_DOUBLE_EQ(clamped.y(), 0) << "the map fits vertically";
}

TEST(MapAnnotation, EqualByIdentityCityCodeAndFlags)
{
    const auto here = std::make_shared<ServerObject>(std::nullopt, QStringLiteral("Oslo"), ServerObject::Coordinate{59.9, 10.7},
                                                     QStringLiteral("Norway"), QStringLiteral("OSL"), QStringLiteral("NOR"),
                                                     false, false, false, false);
    const MapAnnotation marker(here);
    MapAnnotation moved = marker;
    moved.coordinate = {0, 0};
    // Equality ignores the coordinate but compares the flags, and each construction from the same
    // server counts as a different marker.
    EXPECT_EQ(moved, marker) << "the coordinate takes no part";
    moved.isPaused = true;
    EXPECT_NE(moved, marker);
    EXPECT_NE(MapAnnotation(here), marker) << "every marker is a new identity";
    EXPECT_EQ(marker.coordinate, (MapAnnotation::Coordinate{59.9, 10.7}));
}

TEST(MapAnnotation, TheFirstFlagSetDecidesTheDisplayKind)
{
    // Each flag set here ranks above the ones set before it: connecting, then paused, then
    // connected, then ordinary.
    MapAnnotation marker;
    EXPECT_EQ(marker.displayKind(), MapAnnotation::DisplayKind::ordinary);
    marker.isConnected = true;
    EXPECT_EQ(marker.displayKind(), MapAnnotation::DisplayKind::connected);
    marker.isPaused = true;
    EXPECT_EQ(marker.displayKind(), MapAnnotation::DisplayKind::paused);
    marker.isConnecting = true;
    EXPECT_EQ(marker.displayKind(), MapAnnotation::DisplayKind::connecting);
}
