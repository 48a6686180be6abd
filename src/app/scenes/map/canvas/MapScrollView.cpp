/*
 * A painted Qt Quick item that draws the tiled map and its markers under a camera held in a
 * MapState, keeps marker halos as child items, and turns pointer, wheel and pinch input into
 * reports to a HostedMapCoordinator. Every report goes through post, so it arrives on a later
 * event-loop turn and is dropped if no delegate is set by then. Annotations are projected once
 * into placed markers and a hit grid. Hover drives the size targets in MapMarkerMotion and the
 * tool tips, while MapFlight moves the camera locally. The easing and pulse timers run only while
 * isShown holds.
 */
#include "app/scenes/map/canvas/MapScrollView.h"

#include <QNativeGestureEvent>
#include <QPainter>
#include <QQuickWindow>
#include <QSet>
#include <chrono>
#include <cmath>

#include "app/scenes/map/canvas/HostedMapCoordinator.h"
#include "app/scenes/map/canvas/MapProjection.h"
#include "app/scenes/map/canvas/MapTilePack.h"
#include "app/scenes/map/canvas/MapTimer.h"
#include "app/scenes/map/canvas/MarkerHalo.h"
#include "app/scenes/map/MapConfiguration.h"
#include "foundation/clock/Clock.h"

using namespace std::chrono_literals;

namespace {

// This is the distance in points from the press that turns a press into a drag; a release that
// ends within it is a click.
constexpr double minDragDistance = 3;
// One wheel notch (120 angle units) changes the scale by 0.0015.
constexpr double wheelStep = 0.0015;
// A proposed zoom changing the scale by no more than this is dropped, so tiny wheel or pinch steps
// send no report.
constexpr double zoomThreshold = 0.001;
// Each camera change restarts this delay; when it ends, the settle timer is stopped and the map is
// repainted.
constexpr auto settleDelay = 150ms;

}  // namespace

MapScrollView::MapScrollView(QQuickItem *parent)
    : QQuickPaintedItem(parent),
      m_clock(&Clock::system()),
      m_grid(MapConfiguration::mapSize),
      m_tiles(MapTilePack::application()),
      m_motion(*m_clock),
      m_tooltips(*m_clock),
      m_flight(*m_clock)
{
    // drawn opaque, the renderer copies the map under the halo's pulse instead of blending it,
    // and skips what lies beneath; where no tile is, the fill colour shows
    setOpaquePainting(true);
    // An easing tick changes marker sizes, so the halos are re-placed at the new sizes before the
    // repaint.
    connect(&m_motion, &MapMarkerMotion::resized, this, [this] {
        placeHalos();
        update();
    });
    // A pulse only rescales the halo items; the painted map is not redrawn.
    connect(&m_motion, &MapMarkerMotion::pulsed, this, [this](double haloScale) {
        for (MarkerHalo *halo : std::as_const(m_halos))
            halo->setPulse(haloScale);
    });
    connect(&m_flight, &MapFlight::moved, this, &MapScrollView::flightMoved);
    // the halos stay inside the map area
    setClip(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
}

MapScrollView::~MapScrollView() = default;

void MapScrollView::setClock(Clock &clock)
{
    m_clock = &clock;
    m_motion.setClock(clock);
    m_tooltips.setClock(clock);
    m_flight.setClock(clock);
}

void MapScrollView::setDelegate(HostedMapCoordinator *delegate)
{
    m_delegate = delegate;
}

void MapScrollView::setMapState(const MapState &state)
{
    // Only a changed camera restarts the settle delay; a state with an unchanged camera still
    // re-places the halos, prefetches tiles and repaints.
    if (state.scale != m_mapState.scale || state.xOffset != m_mapState.xOffset || state.yOffset != m_mapState.yOffset)
        cameraMoved();
    m_mapState = state;
    placeHalos();
    prefetchTiles();
    update();
}

void MapScrollView::cameraMoved()
{
    if (!m_settleTimer) {
        m_settleTimer = m_clock->createTimer();
        connect(m_settleTimer.get(), &ClockTimer::timeout, this, [this] {
            stopMapTimer(m_settleTimer);
            update();
        });
    }
    m_settleTimer->start(settleDelay);
}

void MapScrollView::setAnnotations(const QList<MapAnnotation> &annotations)
{
    // The same shared data and the same size mean the same implicitly shared list, so setting an
    // unchanged list again does nothing.
    if (annotations.constData() == m_annotations.constData() && annotations.size() == m_annotations.size())
        return;
    m_annotations = annotations;
    m_placed.clear();
    m_anyConnected = false;
    std::vector<MarkerHitGrid::Marker> hits;
    QSet<QUuid> ids;
    for (qsizetype i = 0; i < m_annotations.size(); ++i) {
        const MapAnnotation &marker = m_annotations[i];
        // ids gathers every annotation, placed or not, so keepOnly also keeps sizes for markers
        // that cannot be projected.
        ids.insert(marker.id);
        m_anyConnected = m_anyConnected || marker.isConnected;
        const auto pixel = projectedPixel(marker.coordinate.latitude, marker.coordinate.longitude);
        if (!pixel)
            continue;  // nowhere to draw, hit or point a tool tip at
        const MarkerKind kind = marker.displayKind();
        m_placed.push_back({*pixel, marker.id, kind});
        // The hit grid stores the annotation's index, which findAnnotationAt returns and
        // handleClick uses to index m_annotations.
        hits.push_back({*pixel, MarkerSizes::hitSide(kind), int(i)});
    }
    m_grid.rebuild(std::move(hits));
    m_motion.keepOnly(ids);
    // a marker's size follows its state at once, not at the pointer's next move
    m_motion.follow(m_placed, m_hovered);
    // While hidden, the sizes jump to their targets, because the easing timer must not run.
    if (isShown())
        m_motion.startEasing();
    else
        m_motion.settle();
    placeHalos();
    update();
}

void MapScrollView::updatePulseTimer()
{
    const bool halo = std::any_of(m_placed.begin(), m_placed.end(), [](const PlacedMarker &marker) {
        return marker.kind == MarkerKind::paused || marker.kind == MarkerKind::connected;
    });
    if (!halo) {
        // After the pulse resets, placeHalos finds no paused or connected marker and deletes every
        // halo.
        m_motion.endPulse();
        placeHalos();
        return;
    }
    if (isShown())
        m_motion.startPulse();
}

void MapScrollView::placeHalos()
{
    const MapFrame camera = frame();
    // Halo items are reused in placed order: the first count are re-placed, new ones are appended
    // as needed, and any surplus is deleted.
    qsizetype count = 0;
    for (const PlacedMarker &marker : m_placed) {
        if (marker.kind != MarkerKind::paused && marker.kind != MarkerKind::connected)
            continue;
        if (count == m_halos.size())
            m_halos.append(new MarkerHalo(this));
        MarkerHalo *halo = m_halos[count++];
        // A halo's position goes from bitmap pixel to canvas point (y up) to item point (y down).
        halo->place(itemPoint(camera.canvasPoint(marker.pixel)),
                    m_motion.sizes().value(marker.id, MarkerSizes::fallback(marker.kind)),
                    MapMarkerPainter::color(marker.kind));
        halo->setPulse(m_motion.pulse().haloScale());
    }
    while (m_halos.size() > count)
        delete m_halos.takeLast();
}

void MapScrollView::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    placeHalos();
    prefetchTiles();
}

void MapScrollView::prefetchTiles()
{
    if (!size().isEmpty())
        m_tiles.prefetch(QRectF(QPointF(0, 0), size()), frame(), devicePixelRatio());
}

MapFrame MapScrollView::frame() const
{
    return {m_mapState.scale, m_mapState.xOffset, m_mapState.yOffset, size(), MapConfiguration::mapSize};
}

QPointF MapScrollView::canvasPoint(QPointF itemPosition) const
{
    // Flips y about the item's height: at height 600, item y 100 becomes canvas y 500. itemPoint
    // applies the same flip, so each undoes the other.
    return {itemPosition.x(), height() - itemPosition.y()};
}

QPointF MapScrollView::itemPoint(QPointF point) const
{
    return {point.x(), height() - point.y()};
}

QPointF MapScrollView::constrainMapOffsets(double xOffset, double yOffset, double scale) const
{
    return MapState::constrainOffsets(xOffset, yOffset, scale, size(), MapConfiguration::mapSize);
}

std::optional<int> MapScrollView::findAnnotationAt(QPointF point) const
{
    return m_grid.find(point, frame());
}

std::optional<QUuid> MapScrollView::hoveredId() const
{
    return m_hovered;
}

std::optional<double> MapScrollView::animatedSize(const QUuid &id) const
{
    const auto found = m_motion.sizes().constFind(id);
    if (found == m_motion.sizes().constEnd())
        return std::nullopt;
    return *found;
}

void MapScrollView::post(std::function<void(HostedMapCoordinator &)> report)
{
    QMetaObject::invokeMethod(
        this,
        [this, report = std::move(report)] {
            if (m_delegate)
                report(*m_delegate);
        },
        Qt::QueuedConnection);
}

// Pointer, wheel and pinch.

void MapScrollView::mousePressEvent(QMouseEvent *event)
{
    m_tooltips.hide();
    m_isDragging = true;
    m_dragMoved = false;
    m_dragDistance = 0;
    // Both the last and the start location are set, and mouseMoveEvent requires both before it
    // pans.
    const QPointF p = canvasPoint(event->position());
    m_lastDragLocation = p;
    m_dragStartLocation = p;
    event->accept();
}

void MapScrollView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragMoved)
        m_tooltips.hide();
    if (!m_isDragging || !m_lastDragLocation || !m_dragStartLocation)
        return;
    const QPointF p = canvasPoint(event->position());
    // delta is measured from the previous move, while the distance is measured from the press;
    // once m_dragMoved is set, it stays set until the release.
    const QPointF delta = p - *m_lastDragLocation;
    m_dragDistance = std::hypot(p.x() - m_dragStartLocation->x(), p.y() - m_dragStartLocation->y());
    if (m_dragDistance > minDragDistance)
        m_dragMoved = true;
    const QPointF offsets =
        constrainMapOffsets(m_mapState.xOffset + delta.x(), m_mapState.yOffset + delta.y(), m_mapState.scale);
    // the scale as it is when the report arrives
    post([this, offsets](HostedMapCoordinator &coordinator) {
        emit coordinator.mapTransform(m_mapState.scale, offsets.x(), offsets.y());
    });
    m_lastDragLocation = p;
}

void MapScrollView::mouseReleaseEvent(QMouseEvent *event)
{
    // A drag that went past the threshold but ended back within it of the press still counts as a
    // click, because the final distance is checked too.
    if (!m_dragMoved || m_dragDistance < minDragDistance)
        handleClick(canvasPoint(event->position()));
    m_isDragging = false;
    m_lastDragLocation.reset();
    m_dragStartLocation.reset();
    m_dragMoved = false;
    m_dragDistance = 0;
}

void MapScrollView::handleClick(QPointF point)
{
    if (const auto found = findAnnotationAt(point)) {
        // The annotation is copied, so the queued report still carries it if m_annotations is
        // replaced before the report runs.
        const MapAnnotation marker = m_annotations[*found];
        post([marker](HostedMapCoordinator &coordinator) { emit coordinator.annotationTapped(marker); });
        return;
    }
    post([](HostedMapCoordinator &coordinator) { emit coordinator.mapClicked(); });
}

void MapScrollView::hoverMoveEvent(QHoverEvent *event)
{
    mouseMoved(canvasPoint(event->position()));
}

void MapScrollView::hoverLeaveEvent(QHoverEvent *)
{
    mouseExited();
}

void MapScrollView::mouseMoved(QPointF point)
{
    const auto found = findAnnotationAt(point);
    const std::optional<QUuid> foundId = found ? std::optional(m_annotations[*found].id) : std::nullopt;
    // retarget runs on every move, which also gives any marker without a size its base size here.
    m_motion.retarget(m_placed, foundId);
    if (!found) {
        if (m_hovered) {
            m_hovered.reset();
            m_tooltips.hide();
        }
    } else if (m_hovered != foundId) {
        m_hovered = foundId;
        const MapAnnotation marker = m_annotations[*found];
        m_tooltips.schedule([this, marker] { showTooltip(marker); });
    }
    startContinuousAnimation();
}

void MapScrollView::mouseExited()
{
    m_hovered.reset();
    m_tooltips.hide();
    m_motion.retarget(m_placed, std::nullopt);
    startContinuousAnimation();
}

void MapScrollView::wheelEvent(QWheelEvent *event)
{
    m_tooltips.hide();
    // a notch is one step, a precise device counts in points; away from the user zooms in
    const double delta = event->pixelDelta().isNull() ? event->angleDelta().y() / 120.0 : event->pixelDelta().y();
    zoomAt(canvasPoint(event->position()), m_mapState.scale + delta * wheelStep);
    event->accept();
}

bool MapScrollView::event(QEvent *event)
{
    if (event->type() == QEvent::NativeGesture) {
        const auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            m_tooltips.hide();
            // The gesture value is a relative change: 0.1 at scale 0.5 proposes 0.55.
            zoomAt(canvasPoint(gesture->position()), (gesture->value() + 1) * m_mapState.scale);
            event->accept();
            return true;
        }
    }
    return QQuickPaintedItem::event(event);
}

void MapScrollView::zoomAt(QPointF point, double proposedScale)
{
    // The scale is clamped to the state's limits, so a zoom past a limit that is already reached
    // ends within the threshold and sends nothing.
    const double scale = std::max(m_mapState.minScale, std::min(proposedScale, m_mapState.maxScale));
    if (!(std::abs(scale - m_mapState.scale) > zoomThreshold))
        return;
    post([scale, point](HostedMapCoordinator &coordinator) { emit coordinator.zoomWithGestureAtPoint(scale, point); });
}

// Visibility: the pulse and the easing only run while the canvas is shown in a shown window (not
// under another tab); a flight always ends.

void MapScrollView::startContinuousAnimation()
{
    // at rest it stays stopped: the window re-delivers the pointer's place after every frame
    if (isShown())
        m_motion.startEasing();
}

void MapScrollView::itemChange(ItemChange change, const ItemChangeData &value)
{
    // The check is deferred to the event loop, so it runs after this notification returns.
    if (change == ItemVisibleHasChanged)
        QMetaObject::invokeMethod(this, &MapScrollView::updateForShown, Qt::QueuedConnection);
    if (change == ItemSceneChange) {
        // The connections to the previous window are dropped first, so the item listens only to
        // its current window.
        disconnect(m_windowVisible);
        disconnect(m_windowState);
        if (value.window) {
            m_windowVisible = connect(value.window, &QWindow::visibleChanged, this, &MapScrollView::updateForShown);
            m_windowState =
                connect(value.window, &QWindow::visibilityChanged, this, &MapScrollView::updateForShown);
        }
        QMetaObject::invokeMethod(this, &MapScrollView::updateForShown, Qt::QueuedConnection);
    }
    QQuickPaintedItem::itemChange(change, value);
}

bool MapScrollView::isShown() const
{
    // A minimised window also counts as not shown.
    return isVisible() && window() && window()->isVisible() && window()->visibility() != QWindow::Minimized;
}

void MapScrollView::updateForShown()
{
    if (!isShown()) {
        m_motion.pause();
        m_tooltips.hide();
        // the pointer is not over a canvas nobody sees: it comes back with every marker at rest
        if (m_hovered || m_motion.settling()) {
            m_hovered.reset();
            m_motion.retarget(m_placed, std::nullopt);
            m_motion.settle();
            placeHalos();
        }
        return;
    }
    // Once shown again, the pulse restarts only if a halo marker is placed, and the easing only if
    // a size differs from its target.
    updatePulseTimer();
    startContinuousAnimation();
}

// Tool tips.

void MapScrollView::showTooltip(const MapAnnotation &marker)
{
    m_tooltips.hide();
    if (!window())
        return;
    const auto pixel = projectedPixel(marker.coordinate.latitude, marker.coordinate.longitude);
    if (!pixel)
        return;
    // The position uses the camera as it is when the delay ends, not as it was when the tip was
    // scheduled.
    m_tooltips.show(marker, m_anyConnected, mapToGlobal(itemPoint(frame().canvasPoint(*pixel))), window());
}

// Camera flights.

void MapScrollView::animateToServerLocation(QPointF pixel, double seconds)
{
    if (!std::isfinite(pixel.x()) || !std::isfinite(pixel.y()))
        return;
    const double scale = m_mapState.scale;
    const QSizeF image = MapConfiguration::mapSize;
    // These offsets put the pixel at the view centre, solving canvasPoint for the view centre: a
    // pixel 1000 right of the image centre at scale 0.5 gives xOffset −500. The y offset has the
    // opposite sign because canvas y points up.
    const QPointF target = constrainMapOffsets(-(pixel.x() - image.width() / 2) * scale,
                                               (pixel.y() - image.height() / 2) * scale, scale);
    m_flight.start({m_mapState.xOffset, m_mapState.yOffset}, target, scale, seconds);
}

void MapScrollView::flightMoved(double scale, double x, double y)
{
    // The flight writes the local camera directly rather than waiting for the coordinator, then
    // reports each frame.
    m_mapState.update(scale, x, y);
    cameraMoved();
    placeHalos();
    update();
    post([scale, x, y](HostedMapCoordinator &coordinator) { emit coordinator.mapTransform(scale, x, y); });
}

// Drawing.

double MapScrollView::devicePixelRatio() const
{
    // This is 1.0 while the item has no window.
    return window() ? window()->effectiveDevicePixelRatio() : 1.0;
}

void MapScrollView::paint(QPainter *painter)
{
    // Only the repaint region is drawn when the painter is clipped, and the markers go after the
    // tiles so they lie on top.
    const QRectF clip = painter->hasClipping() ? painter->clipBoundingRect() : QRectF(QPointF(0, 0), size());
    // The last argument is true while the settle timer is held, meaning the camera changed within
    // the settle delay.
    m_tiles.draw(*painter, clip, frame(), devicePixelRatio(), m_settleTimer != nullptr);
    m_painter.draw(*painter, clip, frame(), m_placed, m_motion.sizes(), m_hovered, devicePixelRatio());
}
