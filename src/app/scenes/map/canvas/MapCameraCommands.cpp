/*
 * Turns zoom, reset, fit and flight requests into cameras, reading the camera through m_read and
 * writing only through store, which clamps the scale to its limits and the offsets for it. An
 * animated move is an Animation with start and end cameras and a nextFrame function; a repeating
 * 16 ms clock timer calls animationTick, which interpolates scale and offsets by the eased share
 * and stops the timer after the last frame. Instant zooms store once, after ending any reset or
 * fit. Flights do not write the camera here; they go to the live canvas through HostedMapView's
 * shared coordinator.
 */
#include "app/scenes/map/canvas/MapCameraCommands.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "app/controls/EaseInOut.h"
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
constexpr auto frameInterval = 16ms;
constexpr double resetSeconds = 0.25;
constexpr double fitSeconds = 0.375;
constexpr double flightSeconds = 0.7;

QPointF aboutCentre(const MapState &state, double target)
{
    // Scales both offsets by the zoom ratio before clamping: from scale 1 to 1.2 an xOffset of 100
    // becomes 120.
    const double r = target / state.scale;
    return MapState::constrainOffsets(state.xOffset - (1 - r) * state.xOffset, state.yOffset - (1 - r) * state.yOffset,
                                      target, state.containerSize, state.mapSize);
}

}  // namespace

struct MapCameraCommands::Animation
{
    // where the camera starts and ends
    double s0 = 0, x0 = 0, y0 = 0, s1 = 0, x1 = 0, y1 = 0;
    // the eased share of the way at the next frame, and whether that frame is the last
    std::function<std::pair<double, bool>()> nextFrame;
    // a reset or a fit, which a gesture ends
    bool isEase = false;
};

MapCameraCommands::MapCameraCommands(Clock &clock, std::function<MapState()> read,
                                     std::function<void(const MapState &)> write)
    : m_clock(clock), m_read(std::move(read)), m_write(std::move(write))
{}

MapCameraCommands::~MapCameraCommands() = default;

void MapCameraCommands::handleZoomIn()
{
    const MapState state = m_read();
    // The step is cut at the limit: at scale 1.9 with maxScale 2 the target is 2, not 2.1.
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
    MapState target = m_read();
    target.update(0.5, 0.0, 0.0);
    easeTo(target, resetSeconds);
    // no haptic feedback on the desktops this runs on
}

void MapCameraCommands::fitToScreen(double padding)
{
    MapState target = m_read();
    const QSizeF map = MapConfiguration::mapSize;
    // The smaller of the width and height ratios, so the whole map fits with padding on each side;
    // it never goes below minScale here, and store caps it at maxScale.
    double fit = std::min((target.containerSize.width() - 2 * padding) / map.width(),
                          (target.containerSize.height() - 2 * padding) / map.height());
    if (fit <= target.minScale)
        fit = target.minScale;
    target.update(fit, 0.0, 0.0);
    easeTo(target, fitSeconds);
}

void MapCameraCommands::animateZoom(double target)
{
    // Stopping before reading means a new zoom starts from the camera the previous move reached.
    stopAnimation();
    const MapState state = m_read();
    const QPointF end = aboutCentre(state, target);
    start(std::make_unique<Animation>(Animation{
        state.scale, state.xOffset, state.yOffset, target, end.x(), end.y(), [frame = 0]() mutable {
            ++frame;
            return std::pair(zoomEasing(frame, zoomFrames), frame >= zoomFrames);
        }}));
}

void MapCameraCommands::easeTo(const MapState &target, double seconds)
{
    stopAnimation();
    const MapState state = m_read();
    start(std::make_unique<Animation>(Animation{
        state.scale, state.xOffset, state.yOffset, target.scale, target.xOffset, target.yOffset,
        [this, since = m_clock.now(), seconds] {
            // Progress comes from the clock, not from counted ticks, so a late timer does not
            // stretch the move: 0.125 s into a 0.25 s reset is progress 0.5.
            const double progress = since.msecsTo(m_clock.now()) / 1000.0 / seconds;
            return std::pair(easeInOut(progress), progress >= 1);
        },
        true}));
}

void MapCameraCommands::start(std::unique_ptr<Animation> animation)
{
    m_animation = std::move(animation);
    // Each start makes a fresh timer; both of its callers stop the previous one first.
    m_animationTimer = m_clock.createTimer();
    m_animationTimer->setSingleShot(false);
    connect(m_animationTimer.get(), &ClockTimer::timeout, this, &MapCameraCommands::animationTick);
    m_animationTimer->start(frameInterval);
}

void MapCameraCommands::stopAnimation()
{
    if (!m_animationTimer)
        return;
    // it may be the timer emitting right now
    m_animationTimer->stop();
    // isAnimating is false from here on; m_animation stays until the next start.
    m_animationTimer.release()->deleteLater();
}

void MapCameraCommands::endEase()
{
    // A button zoom, whose isEase is false, keeps running.
    if (m_animation && m_animation->isEase)
        stopAnimation();
}

void MapCameraCommands::animationTick()
{
    const Animation &move = *m_animation;
    const auto [e, last] = move.nextFrame();
    // Scale and both offsets each move linearly by e: at e = 0.5 from scale 1 to 1.2 it stores
    // 1.1.
    store((move.s1 - move.s0) * e + move.s0, (move.x1 - move.x0) * e + move.x0, (move.y1 - move.y0) * e + move.y0);
    if (last)
        stopAnimation();
}

void MapCameraCommands::instantZoom(double target)
{
    // Ending a running reset or fit first keeps its next frame from undoing this zoom.
    endEase();
    const MapState state = m_read();
    const QPointF offsets = aboutCentre(state, target);
    store(target, offsets.x(), offsets.y());
}

void MapCameraCommands::instantZoomAtPoint(double target, QPointF point)
{
    endEase();
    const MapState state = m_read();
    const double r = target / state.scale;
    const double cx = state.containerSize.width() * 0.5, cy = state.containerSize.height() * 0.5;
    // The offset moves by the point's distance from the view's centre and offset times 1 - r; at
    // the centre point this reduces to r times the offset, as aboutCentre gives.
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
    // A flight already under way on the live canvas is left to finish.
    if (coordinator && coordinator->mapView() && coordinator->mapView()->isFlying())
        return;
    // The first marker whose server has this city code; markers without a server are skipped.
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
