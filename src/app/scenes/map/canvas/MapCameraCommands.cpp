#include "app/scenes/map/canvas/MapCameraCommands.h"

#include <algorithm>
#include <chrono>

#include "app/scenes/map/canvas/HostedMapCoordinator.h"
#include "app/scenes/map/canvas/HostedMapView.h"
#include "app/scenes/map/canvas/MapAnimationSteps.h"
#include "app/scenes/map/canvas/MapProjection.h"
#include "app/scenes/map/canvas/MapScrollView.h"
#include "app/scenes/map/MapConfiguration.h"
#include "foundation/clock/Clock.h"

using namespace std::chrono_literals;

namespace {

constexpr double animatedStep = 0.2;
constexpr double instantStep = 0.06;
constexpr int zoomFrames = 7;
constexpr auto zoomInterval = 16ms;
constexpr double flightSeconds = 0.7;

QPointF aboutCentre(const MapState &state, double target)
{
    const double r = target / state.scale;
    return MapState::constrainOffsets(state.xOffset - (1 - r) * state.xOffset, state.yOffset - (1 - r) * state.yOffset,
                                      target, state.containerSize, state.mapSize);
}

}  // namespace

struct MapCameraCommands::ZoomAnimation
{
    double s0 = 0, target = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int frame = 0;
};

MapCameraCommands::MapCameraCommands(Clock &clock, std::function<MapState()> read,
                                     std::function<void(const MapState &)> write)
    : m_clock(clock), m_read(std::move(read)), m_write(std::move(write))
{}

MapCameraCommands::~MapCameraCommands() = default;

void MapCameraCommands::handleZoomIn()
{
    const MapState state = m_read();
    animateZoom(std::min(state.maxScale, state.scale + animatedStep));
}

void MapCameraCommands::handleZoomOut()
{
    const MapState state = m_read();
    animateZoom(std::max(state.minScale, state.scale - animatedStep));
}

void MapCameraCommands::handleInstantZoomIn()
{
    const MapState state = m_read();
    instantZoom(std::min(state.maxScale, state.scale + instantStep));
}

void MapCameraCommands::handleInstantZoomOut()
{
    const MapState state = m_read();
    instantZoom(std::max(state.minScale, state.scale - instantStep));
}

void MapCameraCommands::handleInstantZoomInAtPoint(QPointF point)
{
    const MapState state = m_read();
    instantZoomAtPoint(std::min(state.maxScale, state.scale + instantStep), point);
}

void MapCameraCommands::handleInstantZoomOutAtPoint(QPointF point)
{
    const MapState state = m_read();
    instantZoomAtPoint(std::max(state.minScale, state.scale - instantStep), point);
}

void MapCameraCommands::handleResetZoom()
{
    MapState state = m_read();
    state.update(0.5, 0.0, 0.0);
    m_write(state);
    // no haptic feedback on the desktops this runs on
}

void MapCameraCommands::fitToScreen(double padding)
{
    MapState state = m_read();
    const QSizeF map = MapConfiguration::mapSize;
    double fit = std::min((state.containerSize.width() - 2 * padding) / map.width(),
                          (state.containerSize.height() - 2 * padding) / map.height());
    if (fit <= state.minScale)
        fit = state.minScale;
    state.update(fit, 0.0, 0.0);
    m_write(state);
}

void MapCameraCommands::animateZoom(double target)
{
    if (m_zoomAnimationTimer) {
        m_zoomAnimationTimer->stop();
        m_zoomAnimationTimer.release()->deleteLater();
    }
    const MapState state = m_read();
    const QPointF end = aboutCentre(state, target);
    m_zoom = std::make_unique<ZoomAnimation>(
        ZoomAnimation{state.scale, target, state.xOffset, state.yOffset, end.x(), end.y(), 0});
    m_zoomAnimationTimer = m_clock.createTimer();
    m_zoomAnimationTimer->setSingleShot(false);
    connect(m_zoomAnimationTimer.get(), &ClockTimer::timeout, this, &MapCameraCommands::zoomTick);
    m_zoomAnimationTimer->start(zoomInterval);
}

void MapCameraCommands::zoomTick()
{
    ZoomAnimation &zoom = *m_zoom;
    ++zoom.frame;
    const double e = zoomEasing(zoom.frame, zoomFrames);
    store((zoom.target - zoom.s0) * e + zoom.s0, (zoom.x1 - zoom.x0) * e + zoom.x0, (zoom.y1 - zoom.y0) * e + zoom.y0);
    if (zoom.frame >= zoomFrames) {
        m_zoomAnimationTimer->stop();
        m_zoomAnimationTimer.release()->deleteLater();
    }
}

void MapCameraCommands::instantZoom(double target)
{
    const MapState state = m_read();
    const QPointF offsets = aboutCentre(state, target);
    store(target, offsets.x(), offsets.y());
}

void MapCameraCommands::instantZoomAtPoint(double target, QPointF point)
{
    const MapState state = m_read();
    const double r = target / state.scale;
    const double cx = state.containerSize.width() * 0.5, cy = state.containerSize.height() * 0.5;
    const double x1 = (point.x() - cx - state.xOffset) * (1 - r) + state.xOffset;
    const double y1 = (point.y() - cy - state.yOffset) * (1 - r) + state.yOffset;
    const QPointF offsets = MapState::constrainOffsets(x1, y1, target, state.containerSize, state.mapSize);
    store(target, offsets.x(), offsets.y());
}

void MapCameraCommands::store(double scale, double xOffset, double yOffset)
{
    MapState state = m_read();
    state.scale = std::max(state.minScale, std::min(scale, state.maxScale));
    const QPointF offsets =
        MapState::constrainOffsets(xOffset, yOffset, state.scale, state.containerSize, state.mapSize);
    state.xOffset = offsets.x();
    state.yOffset = offsets.y();
    m_write(state);
}

void MapCameraCommands::animateToServer(const QString &cityCode, const QList<MapAnnotation> &annotations)
{
    const HostedMapCoordinator *coordinator = HostedMapView::sharedCoordinator();
    if (coordinator && coordinator->mapView() && coordinator->mapView()->isFlying())
        return;
    const auto marker = std::find_if(annotations.begin(), annotations.end(), [&cityCode](const MapAnnotation &annotation) {
        return annotation.serverObject && annotation.serverObject->cityCode() == cityCode;
    });
    if (marker == annotations.end())
        return;
    // a marker that cannot be placed gives no place to fly to
    if (const auto pixel = projectedPixel(marker->coordinate.latitude, marker->coordinate.longitude))
        animateToServerPoint(*pixel);
}

void MapCameraCommands::animateToServerPoint(QPointF pixel)
{
    const HostedMapCoordinator *coordinator = HostedMapView::sharedCoordinator();
    if (!coordinator || !coordinator->mapView())
        return;
    coordinator->mapView()->animateToServerLocation(pixel, flightSeconds);
}
