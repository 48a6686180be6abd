#include "app/scenes/map/canvas/MapScrollView.h"

#include <QGuiApplication>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QQuickWindow>
#include <QScreen>
#include <QSet>
#include <chrono>
#include <cmath>

#include "app/scenes/map/canvas/HostedMapCoordinator.h"
#include "app/scenes/map/canvas/MapProjection.h"
#include "app/scenes/map/canvas/MapTilePack.h"
#include "app/scenes/map/canvas/MapTooltipContent.h"
#include "app/scenes/map/canvas/MapTooltipWindow.h"
#include "app/scenes/map/canvas/MarkerHalo.h"
#include "app/scenes/map/MapConfiguration.h"
#include "foundation/clock/Clock.h"
#include "resources/assets/Palette.h"

using namespace std::chrono_literals;

namespace {

constexpr double minDragDistance = 3;
constexpr double wheelStep = 0.0015;
constexpr double zoomThreshold = 0.001;
constexpr auto easingInterval = 16ms;
constexpr auto pulseInterval = 33ms;
constexpr auto tooltipDelay = 300ms;
constexpr auto settleDelay = 150ms;
constexpr double fadeInSeconds = 0.2;
constexpr double fadeOutSeconds = 0.1;
// half the widest marker it draws (a hovered connected one), and a point to spare; halos are items
constexpr double drawReach = 26 * 1.25 / 2 + 1;
const QColor systemGreen(0x34, 0xC7, 0x59);
const QColor systemOrange(0xFF, 0x95, 0x00);

// Stops a timer that may be the one emitting right now.
void stopTimer(std::unique_ptr<ClockTimer> &timer)
{
    if (!timer)
        return;
    timer->stop();
    timer.release()->deleteLater();
}

QColor namedColor(const QString &name, const QColor &fallback)
{
    const QColor color = Palette::application().color(name);
    return color.isValid() ? color : fallback;
}

QColor markerColor(MarkerKind kind)
{
    return kind == MarkerKind::paused ? namedColor(QStringLiteral("yellow"), systemOrange)
                                      : namedColor(QStringLiteral("mainGreen"), systemGreen);
}

}  // namespace

struct MapScrollView::Flight
{
    std::unique_ptr<ClockTimer> timer;
    double x0 = 0, y0 = 0, tx = 0, ty = 0, scale = 0;
    int frames = 0;
    int counter = 0;
};

MapScrollView::MapScrollView(QQuickItem *parent)
    : QQuickPaintedItem(parent),
      m_clock(&Clock::system()),
      m_grid(MapConfiguration::mapSize),
      m_tiles(MapTilePack::application())
{
    // the halos stay inside the map area
    setClip(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
}

MapScrollView::~MapScrollView()
{
    // the tool tip goes at once: no fade may reach a canvas that is gone
    m_tooltipWindow.reset();
    m_fadingTooltips.clear();
}

void MapScrollView::setDelegate(HostedMapCoordinator *delegate)
{
    m_delegate = delegate;
}

void MapScrollView::setMapState(const MapState &state)
{
    if (state.scale != m_mapState.scale || state.xOffset != m_mapState.xOffset || state.yOffset != m_mapState.yOffset)
        cameraMoved();
    m_mapState = state;
    placeHalos();
    update();
}

void MapScrollView::cameraMoved()
{
    if (!m_settleTimer) {
        m_settleTimer = m_clock->createTimer();
        connect(m_settleTimer.get(), &ClockTimer::timeout, this, [this] {
            stopTimer(m_settleTimer);
            update();
        });
    }
    m_settleTimer->start(settleDelay);
}

void MapScrollView::setAnnotations(const QList<MapAnnotation> &annotations)
{
    if (annotations.constData() == m_annotations.constData() && annotations.size() == m_annotations.size())
        return;
    m_annotations = annotations;
    m_placed.clear();
    m_anyConnected = false;
    std::vector<MarkerHitGrid::Marker> hits;
    QSet<QUuid> ids;
    for (qsizetype i = 0; i < m_annotations.size(); ++i) {
        const MapAnnotation &marker = m_annotations[i];
        ids.insert(marker.id);
        m_anyConnected = m_anyConnected || marker.isConnected;
        const auto pixel = projectedPixel(marker.coordinate.latitude, marker.coordinate.longitude);
        if (!pixel)
            continue;  // nowhere to draw, hit or point a tool tip at
        const MarkerKind kind = marker.displayKind();
        m_placed.push_back({*pixel, marker.id, int(i), kind});
        hits.push_back({*pixel, MarkerSizes::hitSide(kind), int(i)});
    }
    m_grid.rebuild(std::move(hits));
    // sizes of markers that left are never read again
    for (auto *sizes : {&m_currentSizes, &m_targetSizes})
        sizes->removeIf([&ids](const auto &entry) { return !ids.contains(entry.key()); });
    placeHalos();
    update();
}

void MapScrollView::updatePulseTimer()
{
    const bool halo = std::any_of(m_placed.begin(), m_placed.end(), [](const PlacedMarker &marker) {
        return marker.kind == MarkerKind::paused || marker.kind == MarkerKind::connected;
    });
    if (!halo) {
        stopTimer(m_pulseTimer);
        m_pulse = {};
        placeHalos();
        return;
    }
    if (m_pulseTimer || !isShown())
        return;
    m_pulseTimer = m_clock->createTimer();
    m_pulseTimer->setSingleShot(false);
    connect(m_pulseTimer.get(), &ClockTimer::timeout, this, &MapScrollView::pulseTick);
    m_pulseTimer->start(pulseInterval);
}

void MapScrollView::pulseTick()
{
    m_pulse.tick();
    for (MarkerHalo *halo : std::as_const(m_halos))
        halo->setPulse(m_pulse.haloScale());
}

void MapScrollView::placeHalos()
{
    const MapFrame camera = frame();
    qsizetype count = 0;
    for (const PlacedMarker &marker : m_placed) {
        if (marker.kind != MarkerKind::paused && marker.kind != MarkerKind::connected)
            continue;
        if (count == m_halos.size())
            m_halos.append(new MarkerHalo(this));
        MarkerHalo *halo = m_halos[count++];
        halo->place(itemPoint(camera.canvasPoint(marker.pixel)),
                    m_currentSizes.value(marker.id, MarkerSizes::fallback(marker.kind)), markerColor(marker.kind));
        halo->setPulse(m_pulse.haloScale());
    }
    while (m_halos.size() > count)
        delete m_halos.takeLast();
}

void MapScrollView::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    placeHalos();
}

MapFrame MapScrollView::frame() const
{
    return {m_mapState.scale, m_mapState.xOffset, m_mapState.yOffset, size(), MapConfiguration::mapSize};
}

QPointF MapScrollView::canvasPoint(QPointF itemPosition) const
{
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
    const auto found = m_currentSizes.constFind(id);
    if (found == m_currentSizes.constEnd())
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
    hideTooltip();
    m_isDragging = true;
    m_dragMoved = false;
    m_dragDistance = 0;
    const QPointF p = canvasPoint(event->position());
    m_lastDragLocation = p;
    m_dragStartLocation = p;
    event->accept();
}

void MapScrollView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragMoved)
        hideTooltip();
    if (!m_isDragging || !m_lastDragLocation || !m_dragStartLocation)
        return;
    const QPointF p = canvasPoint(event->position());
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
    updateTargetSizes(foundId);
    if (!found) {
        if (m_hovered) {
            m_hovered.reset();
            hideTooltip();
        }
    } else if (m_hovered != foundId) {
        m_hovered = foundId;
        scheduleTooltipShow(*found);
    }
    startContinuousAnimation();
}

void MapScrollView::mouseExited()
{
    m_hovered.reset();
    hideTooltip();
    updateTargetSizes(std::nullopt);
    startContinuousAnimation();
}

void MapScrollView::wheelEvent(QWheelEvent *event)
{
    hideTooltip();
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
            hideTooltip();
            zoomAt(canvasPoint(gesture->position()), (gesture->value() + 1) * m_mapState.scale);
            event->accept();
            return true;
        }
    }
    return QQuickPaintedItem::event(event);
}

void MapScrollView::zoomAt(QPointF point, double proposedScale)
{
    const double scale = std::max(m_mapState.minScale, std::min(proposedScale, m_mapState.maxScale));
    if (!(std::abs(scale - m_mapState.scale) > zoomThreshold))
        return;
    post([scale, point](HostedMapCoordinator &coordinator) { emit coordinator.zoomWithGestureAtPoint(scale, point); });
}

// Hover sizes and the pulse.

void MapScrollView::updateTargetSizes(const std::optional<QUuid> &hovered)
{
    for (const PlacedMarker &placed : m_placed) {
        const QUuid &id = placed.id;
        const double base = MarkerSizes::base(placed.kind);
        m_targetSizes.insert(id, hovered == id ? base * MarkerSizes::hoverGrowth : base);
        if (!m_currentSizes.contains(id))
            m_currentSizes.insert(id, base);
    }
}

bool MapScrollView::sizesSettling() const
{
    for (auto it = m_currentSizes.cbegin(); it != m_currentSizes.cend(); ++it) {
        const auto target = m_targetSizes.constFind(it.key());
        if (target != m_targetSizes.constEnd() && *target != *it)
            return true;
    }
    return false;
}

void MapScrollView::startContinuousAnimation()
{
    // at rest it stays stopped: the window re-delivers the pointer's place after every frame
    if (m_easingTimer || !isShown() || !sizesSettling())
        return;
    m_easingTimer = m_clock->createTimer();
    m_easingTimer->setSingleShot(false);
    connect(m_easingTimer.get(), &ClockTimer::timeout, this, &MapScrollView::easingTick);
    m_easingTimer->start(easingInterval);
}

void MapScrollView::easingTick()
{
    bool moved = false;
    bool changed = false;
    for (auto it = m_currentSizes.begin(); it != m_currentSizes.end(); ++it) {
        const auto target = m_targetSizes.constFind(it.key());
        if (target == m_targetSizes.constEnd())
            continue;
        const SizeStep step = easeMarkerSize(*it, *target);
        changed = changed || step.size != *it;
        *it = step.size;
        moved = moved || step.moved;
    }
    if (changed) {
        placeHalos();
        update();
    }
    if (!moved)
        stopTimer(m_easingTimer);
}

// Visibility: the pulse and the easing only run while the canvas is shown in a shown window (not
// under another tab); a flight always ends.

void MapScrollView::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemVisibleHasChanged)
        QMetaObject::invokeMethod(this, &MapScrollView::updateForShown, Qt::QueuedConnection);
    if (change == ItemSceneChange) {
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
    return isVisible() && window() && window()->isVisible() && window()->visibility() != QWindow::Minimized;
}

void MapScrollView::updateForShown()
{
    if (!isShown()) {
        stopTimer(m_pulseTimer);
        stopTimer(m_easingTimer);
        hideTooltip();
        // the pointer is not over a canvas nobody sees: it comes back with every marker at rest
        if (m_hovered || sizesSettling()) {
            m_hovered.reset();
            updateTargetSizes(std::nullopt);
            m_currentSizes = m_targetSizes;
            placeHalos();
        }
        return;
    }
    updatePulseTimer();
    startContinuousAnimation();
}

// Tool tips.

void MapScrollView::scheduleTooltipShow(int index)
{
    stopTimer(m_tooltipShowTimer);
    hideTooltip();
    m_tooltipShowTimer = m_clock->createTimer();
    const MapAnnotation marker = m_annotations[index];
    connect(m_tooltipShowTimer.get(), &ClockTimer::timeout, this, [this, marker] {
        QMetaObject::invokeMethod(this, [this, marker] { showTooltip(marker); }, Qt::QueuedConnection);
    });
    m_tooltipShowTimer->start(tooltipDelay);
}

void MapScrollView::hideTooltip()
{
    stopTimer(m_tooltipShowTimer);
    if (!m_tooltipWindow)
        return;
    MapTooltipWindow *fading = m_tooltipWindow.get();
    m_fadingTooltips.push_back(std::move(m_tooltipWindow));
    // the fade ends this window alone, whichever tool tip is current by then
    fading->fadeTo(0, fadeOutSeconds, [this, fading] {
        fading->hide();
        const auto found = std::find_if(m_fadingTooltips.begin(), m_fadingTooltips.end(),
                                        [fading](const auto &window) { return window.get() == fading; });
        if (found != m_fadingTooltips.end()) {
            found->release()->deleteLater();
            m_fadingTooltips.erase(found);
        }
    });
}

void MapScrollView::showTooltip(const MapAnnotation &marker)
{
    hideTooltip();
    if (!window())
        return;
    const auto pixel = projectedPixel(marker.coordinate.latitude, marker.coordinate.longitude);
    if (!pixel)
        return;
    const TooltipSubject subject{marker.isConnected, marker.isConnecting, marker.displayKind(),
                                 marker.serverObject ? marker.serverObject->city() : QString(),
                                 marker.serverObject ? marker.serverObject->country() : QString()};
    auto tooltip = std::make_unique<MapTooltipWindow>(*m_clock, tooltipText(subject, m_anyConnected),
                                                      tooltipBackground(subject.kind));
    const QPointF centre = mapToGlobal(itemPoint(frame().canvasPoint(*pixel)));
    std::optional<QRectF> screen;
    if (const QScreen *holder = QGuiApplication::screenAt(centre.toPoint()))
        screen = QRectF(holder->geometry());
    tooltip->setTransientParent(window());
    tooltip->setGeometry(tooltipGeometry(centre, tooltip->contentSize(), screen).toRect());
    tooltip->show();
    tooltip->fadeTo(1, fadeInSeconds);
    m_tooltipWindow = std::move(tooltip);
}

// Camera flights.

void MapScrollView::animateToServerLocation(QPointF pixel, double seconds)
{
    if (!std::isfinite(pixel.x()) || !std::isfinite(pixel.y()))
        return;
    const double scale = m_mapState.scale;
    const QSizeF image = MapConfiguration::mapSize;
    const QPointF target = constrainMapOffsets(-(pixel.x() - image.width() / 2) * scale,
                                               (pixel.y() - image.height() / 2) * scale, scale);
    auto flight = std::make_unique<Flight>();
    *flight = {nullptr, m_mapState.xOffset, m_mapState.yOffset, target.x(), target.y(), scale,
               flightFrameCount(seconds), 0};
    if (m_flight)
        stopTimer(m_flight->timer);
    m_flight.reset();
    if (flight->frames == 0) {
        // too short for one frame: straight to the target
        flight->counter = flight->frames = 1;
        m_flight = std::move(flight);
        flightTick();
        return;
    }
    flight->timer = m_clock->createTimer();
    flight->timer->setSingleShot(false);
    connect(flight->timer.get(), &ClockTimer::timeout, this, &MapScrollView::flightTick);
    flight->timer->start(std::chrono::milliseconds(qRound(seconds * 1000 / flight->frames)));
    m_flight = std::move(flight);
}

void MapScrollView::flightTick()
{
    Flight &flight = *m_flight;
    flight.counter = std::min(flight.counter + 1, flight.frames);
    const double e = flightEasing(flight.counter, flight.frames);
    const double x = flight.x0 + e * (flight.tx - flight.x0);
    const double y = flight.y0 + e * (flight.ty - flight.y0);
    const double scale = flight.scale;
    m_mapState.update(scale, x, y);
    cameraMoved();
    placeHalos();
    update();
    post([scale, x, y](HostedMapCoordinator &coordinator) { emit coordinator.mapTransform(scale, x, y); });
    if (flight.counter >= flight.frames) {
        stopTimer(flight.timer);
        m_flight.reset();
    }
}

// Drawing.

double MapScrollView::devicePixelRatio() const
{
    return window() ? window()->effectiveDevicePixelRatio() : 1.0;
}

void MapScrollView::paint(QPainter *painter)
{
    const QRectF clip = painter->hasClipping() ? painter->clipBoundingRect() : QRectF(QPointF(0, 0), size());
    m_tiles.draw(*painter, clip, frame(), devicePixelRatio(), m_settleTimer != nullptr);
    drawAnnotations(*painter, clip);
}

void MapScrollView::drawAnnotations(QPainter &painter, const QRectF &clip)
{
    // bitmap pixel to item position (y down) in one multiply and add per axis
    const double scale = m_mapState.scale;
    const QPointF origin = frame().itemOrigin();
    const QRectF reach = clip.adjusted(-drawReach, -drawReach, drawReach, drawReach);
    const bool sized = !m_currentSizes.isEmpty();
    // most markers share one sprite: look it up again only when the size or hover changes
    const QImage *sprite = nullptr;
    double spriteSize = -1;
    bool spriteHovered = false;
    QPointF spriteHalf;
    for (const PlacedMarker &placed : m_placed) {
        const QPointF centre = origin + scale * placed.pixel;
        if (!reach.contains(centre))
            continue;
        const double fallback = MarkerSizes::fallback(placed.kind);
        const double size = sized ? m_currentSizes.value(placed.id, fallback) : fallback;
        if (placed.kind == MarkerKind::paused || placed.kind == MarkerKind::connected) {
            drawConnectedStyle(painter, centre, placed.kind, size);
            continue;
        }
        const bool hovered = m_hovered == placed.id;
        if (!sprite || size != spriteSize || hovered != spriteHovered) {
            sprite = &m_sprites.plain(size, hovered, devicePixelRatio());
            spriteSize = size;
            spriteHovered = hovered;
            const double half = sprite->width() / sprite->devicePixelRatio() / 2;
            spriteHalf = QPointF(half, half);
        }
        painter.drawImage((centre - spriteHalf).toPoint(), *sprite);
    }
}

void MapScrollView::drawConnectedStyle(QPainter &painter, QPointF centre, MarkerKind kind, double size) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(markerColor(kind));
    painter.drawEllipse(centre, 0.2 * size, 0.2 * size);
    painter.restore();
}
