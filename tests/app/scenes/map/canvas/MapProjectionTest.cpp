/*
 * Checks the shared map projection against known pixels on the world bitmap. It also checks the
 * calibration, which is fitted from control points only once, and the static least-squares line
 * fit. Last, it covers how the plain projection and the checked projectedPixel treat the poles,
 * latitudes past them and non-finite input.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "app/scenes/map/canvas/MapProjection.h"

namespace {

// One row per case: the name becomes the test's suffix, and x and y must match the projected pixel
// within 0.01.
struct ProjectionCase
{
    const char *name;
    double latitude, longitude;
    double x, y;  // expected pixel
};

class Projection : public testing::TestWithParam<ProjectionCase>
{};

TEST_P(Projection, PlacesCoordinatesOnTheBitmap)
{
    const auto &[name, latitude, longitude, x, y] = GetParam();
    const QPointF pixel = MapProjection::shared().project(latitude, longitude);
    EXPECT_NEAR(pixel.x(), x, 0.01);
    EXPECT_NEAR(pixel.y(), y, 0.01);
}

INSTANTIATE_TEST_SUITE_P(MapProjection, Projection, testing::Values(
    ProjectionCase{"nullIsland", 0, 0, 3620.78, 3320.74},
    ProjectionCase{"warsaw", 52.2297, 21.0122, 4032.72, 2120.82},
    ProjectionCase{"antimeridianWest", 0, -180, 91.92, 3320.74},
    ProjectionCase{"antimeridianEast", 0, 180, 7149.63, 3320.74}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MapProjection, FitsTheControlPointsOnce)
{
    MapProjection &projection = MapProjection::shared();
    const MapProjection::Calibration &first = projection.worldMapCalibration();
    EXPECT_NEAR(first.scaleX, 7057.7149, 1e-3);
    EXPECT_NEAR(first.offX, 91.9191, 1e-3);
    EXPECT_NEAR(first.scaleY, 7028.4194, 1e-3);
    EXPECT_NEAR(first.offY, -193.4663, 1e-3);
    const MapProjection::Calibration &second = projection.worldMapCalibration();
    // The same address on both calls shows the fit is made once and kept rather than redone per
    // call.
    EXPECT_EQ(&first, &second);
}

TEST(MapProjection, FitsAStraightLineByLeastSquares)
{
    // Four points lying exactly on y = 2x + 1, so the fit must return slope 2 and intercept 1 with
    // nothing left over.
    const double x[] = {0, 1, 2, 3};
    const double y[] = {1, 3, 5, 7};
    const auto [slope, intercept] = MapProjection::calculateLinearCoefficients(x, y);
    EXPECT_DOUBLE_EQ(slope, 2);
    EXPECT_DOUBLE_EQ(intercept, 1);
}

// The poles and beyond: the projection returns what the arithmetic gives, the checked form refuses
// what cannot be drawn or hit, and keeps the finite pixel far above the bitmap.
TEST(MapProjection, ChecksCoordinatesThatCannotBePlaced)
{
    MapProjection &projection = MapProjection::shared();
    EXPECT_NEAR(MapProjection::normalised(90, 0).y(), -5.44, 0.01);
    EXPECT_TRUE(std::isinf(projection.project(-90, 0).y()));
    EXPECT_TRUE(std::isnan(projection.project(91, 0).y()));

    // With 90 normalising to y -5.44, the pixel is about 7028.42 × -5.44 − 193.47 ≈ -38428, which
    // is finite and far above the bitmap's top.
    const auto north = projectedPixel(90, 0);
    ASSERT_TRUE(north);
    EXPECT_LT(north->y(), -30000);
    EXPECT_FALSE(projectedPixel(-90, 0));
    EXPECT_FALSE(projectedPixel(-90.5, 10));
    EXPECT_FALSE(projectedPixel(std::nan(""), 10));
    EXPECT_FALSE(projectedPixel(10, INFINITY));
    // Points just inside both limits still place.
    EXPECT_TRUE(projectedPixel(-89.9, 179.9));
}

}  // namespace
