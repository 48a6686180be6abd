/*
 * Drives the map view model's camera on the scene's test clock. Button zooms, resets and fits ease
 * over 16 ms frames that each publish an output, while instant zooms apply at once. A wheel zoom
 * or drag during an ease stops it where it got. A connection flies a hosted canvas whose transform
 * signals are fed back into the map tab, with the popover's model sharing the same scene.
 */
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "app/scenes/map/canvas/HostedMapView.h"
#include "app/scenes/map/canvas/MapProjection.h"
#include "app/scenes/map/canvas/MapScrollView.h"
#include "tests/app/scenes/map/MapScene.h"

using namespace std::chrono_literals;

namespace {

// The map tab's and the popover's view models over one catalogue, the map tab's camera in a
// 1000 x 700 map area.
class ViewModelCamera : public testing::Test
{
protected:
    // Settling before the output is read lets both models publish their first state; only the map
    // tab's camera then gets the 1000 × 700 area the cases below rely on.
    void SetUp() override
    {
        scene.servers->setServers({warsaw, tokyo});
        mapTab = scene.make();
        popover = scene.make();
        MapScene::settle();
        MapState camera = mapTab->output().mapState;
        camera.containerSize = {1000, 700};
        mapTab->setMapState(camera);
    }

    const MapState &camera() const { return mapTab->output().mapState; }

    MapScene scene;
    ServerObjectPtr warsaw = std::make_shared<ServerObject>(std::nullopt, QStringLiteral("Warsaw"),
        ServerObject::Coordinate{52.2297, 21.0122}, QStringLiteral("Poland"), QStringLiteral("PL-WAW"),
        QStringLiteral("POL"), false, false, false, false);
    ServerObjectPtr tokyo = std::make_shared<ServerObject>(std::nullopt, QStringLiteral("Tokyo"),
        ServerObject::Coordinate{35.6895, 139.6917}, QStringLiteral("Japan"), QStringLiteral("JP-TYO"),
        QStringLiteral("JPN"), false, false, false, false);
    std::unique_ptr<MapViewModel> mapTab;
    std::unique_ptr<MapViewModel> popover;
};

TEST_F(ViewModelCamera, ButtonsZoomInSevenPublishedFrames)
{
    // Dispatch alone publishes nothing; each 16 ms step of the clock publishes one frame, seven in
    // all, ending at scale 0.7.
    QSignalSpy published(mapTab.get(), &MapViewModel::outputChanged);
    mapTab->dispatchInput(MapViewModel::Input::ZoomIn);
    EXPECT_EQ(published.count(), 0);
    scene.clock.advance(16ms * 7);
    EXPECT_EQ(published.count(), 7);
    EXPECT_DOUBLE_EQ(camera().scale, 0.7);

    // Instant zooms move 0.06 per step with no frames, 0.7 → 0.76 and back. InstantZoomIn also
    // accepts a point, while InstantZoomInAtPoint without one leaves the scale alone.
    mapTab->dispatchInput(MapViewModel::Input::InstantZoomInAtPoint, QVariant::fromValue(QPointF(900, 350)));
    EXPECT_DOUBLE_EQ(camera().scale, 0.76);
    mapTab->dispatchInput(MapViewModel::Input::InstantZoomOut);
    EXPECT_DOUBLE_EQ(camera().scale, 0.7);
    mapTab->dispatchInput(MapViewModel::Input::InstantZoomIn, QVariant::fromValue(QPointF(1, 1)));
    EXPECT_DOUBLE_EQ(camera().scale, 0.76);
    mapTab->dispatchInput(MapViewModel::Input::InstantZoomInAtPoint);  // no point: dropped
    EXPECT_DOUBLE_EQ(camera().scale, 0.76);

    mapTab->dispatchInput(MapViewModel::Input::ResetZoom);
    EXPECT_DOUBLE_EQ(camera().scale, 0.76);  // eased from the next frame on
    // Sixteen frames bring the reset to 0.5, and a ZoomOut from there still reads 0.5 after its
    // seven frames.
    scene.clock.advance(16ms * 16);
    EXPECT_DOUBLE_EQ(camera().scale, 0.5);
    mapTab->dispatchInput(MapViewModel::Input::ZoomOut);
    scene.clock.advance(16ms * 7);
    EXPECT_DOUBLE_EQ(camera().scale, 0.5);
}

TEST_F(ViewModelCamera, FitToScreenUsesTheMapAreaWithPadding)
{
    MapState camera = mapTab->output().mapState;
    camera.containerSize = {8100, 5100};
    mapTab->setMapState(camera);
    mapTab->dispatchInput(MapViewModel::Input::FitToScreen);
    scene.clock.advance(16ms * 24);
    // For an 8100 × 5100 area the fit scale is (8100 − 40) / 8004 ≈ 1.0070, so 40 of the width
    // goes to padding.
    EXPECT_NEAR(this->camera().scale, (8100.0 - 40) / 8004, 1e-12);
}

// A wheel zoom or a drag during a fit or a reset keeps its camera; the ease ends where it got.
TEST_F(ViewModelCamera, GestureDuringAFitOrAResetKeepsItsCamera)
{
    // Starting at 1.5, each ease runs downward. The camera is taken right after the gesture and
    // compared 400 ms later, so any later ease frame would show.
    MapState start = camera();
    start.scale = 1.5;
    mapTab->setMapState(start);
    mapTab->dispatchInput(MapViewModel::Input::FitToScreen);
    scene.clock.advance(100ms);
    mapTab->dispatchInput(MapViewModel::Input::InstantZoomInAtPoint, QVariant::fromValue(QPointF(900, 350)));
    const MapState wheeled = camera();
    scene.clock.advance(400ms);
    EXPECT_EQ(camera(), wheeled);
    EXPECT_GT(wheeled.scale, 0.56);

    mapTab->setMapState(start);
    mapTab->dispatchInput(MapViewModel::Input::ResetZoom);
    scene.clock.advance(100ms);
    // A drag arrives as MapTransformUpdated with the current scale and shifted offsets, the same
    // shape the canvas reports.
    const MapTransform drag{camera().scale, camera().xOffset + 40, camera().yOffset - 30};
    mapTab->dispatchInput(MapViewModel::Input::MapTransformUpdated, QVariant::fromValue(drag));
    const MapState dragged = camera();
    scene.clock.advance(400ms);
    EXPECT_EQ(camera(), dragged);
    EXPECT_GT(dragged.scale, 0.5);
}

// Both view models fly the one canvas to the connected location; the second finds the flight
// running and leaves it, and the frames bring the map tab's camera along.
TEST_F(ViewModelCamera, ConnectedLocationFliesTheOneCanvas)
{
    HostedMapView host;
    host.setSize({1000, 700});
    // The canvas runs on the scene's clock, so one clock step advances its flight and the models
    // together.
    host.canvas().setClock(scene.clock);
    host.setMapState(camera());
    // Each transform frame the canvas emits is dispatched to the map tab, which is how its camera
    // follows the flight.
    QObject::connect(&host, &HostedMapView::mapTransform, mapTab.get(), [this](double scale, double x, double y) {
        mapTab->dispatchInput(MapViewModel::Input::MapTransformUpdated, QVariant::fromValue(MapTransform{scale, x, y}));
    });
    QSignalSpy frames(&host, &HostedMapView::mapTransform);

    scene.publish(VPNConnectionState::connected(tokyo));
    MapScene::settle();
    EXPECT_TRUE(host.canvas().isFlying());
    scene.clock.advance(1s);
    MapScene::settle();
    EXPECT_FALSE(host.canvas().isFlying());
    // Forty-two frames arrive during the second, and the flight has stopped before it ends.
    EXPECT_EQ(frames.count(), 42);
    const QPointF pixel = MapProjection::shared().project(35.6895, 139.6917);
    // The map tab's x offset is derived from Tokyo's projected pixel, so it checks the camera
    // ended on the flown-to location through the fed-back frames.
    EXPECT_NEAR(camera().xOffset, -(pixel.x() - 4002) * 0.5, 1e-6);
}

}  // namespace
