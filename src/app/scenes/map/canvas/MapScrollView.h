#pragma once

#include <QPointer>
#include <QQuickPaintedItem>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/scenes/map/canvas/MapAnimationSteps.h"
#include "app/scenes/map/canvas/MapCanvasGeometry.h"
#include "app/scenes/map/canvas/MapFlight.h"
#include "app/scenes/map/canvas/MapMarkerMotion.h"
#include "app/scenes/map/canvas/MapMarkerPainter.h"
#include "app/scenes/map/canvas/MapTileLayer.h"
#include "app/scenes/map/canvas/MapTooltipPresenter.h"
#include "app/scenes/map/canvas/MarkerHitGrid.h"
#include "app/scenes/map/MapAnnotation.h"
#include "app/scenes/map/MapState.h"

class Clock;
class ClockTimer;
class HostedMapCoordinator;
class MarkerHalo;
class QNativeGestureEvent;

// The drawn world map: the bitmap under the camera, one marker per location, markers that grow
// under the pointer, a pulsing halo on the connected or paused location, tool tips and camera
// flights. It never moves its own camera for input: it reports pans, zooms and clicks to its
// host's coordinator, queued, and draws the camera the host copies back. Canvas points have y up.
class MapScrollView : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its host")
public:
    explicit MapScrollView(QQuickItem *parent = nullptr);
    ~MapScrollView() override;

    // Time for the timers and fades: the process clock unless set before any starts.
    void setClock(Clock &clock);
    void setDelegate(HostedMapCoordinator *delegate);

    const MapState &mapState() const { return m_mapState; }
    void setMapState(const MapState &state);
    const QList<MapAnnotation> &annotations() const { return m_annotations; }
    void setAnnotations(const QList<MapAnnotation> &annotations);
    // Runs the halo's pulse while a paused or connected marker exists.
    void updatePulseTimer();

    // A camera flight to bitmap pixel `pixel` over `seconds`; each frame is reported like a drag.
    void animateToServerLocation(QPointF pixel, double seconds);
    bool isFlying() const { return m_flight.isFlying(); }

    void paint(QPainter *painter) override;

    // What the pointer and the timers left, for tests.
    std::optional<QUuid> hoveredId() const;
    std::optional<double> animatedSize(const QUuid &id) const;
    int sizeEntries() const { return int(m_motion.sizes().size()); }
    const PulseState &pulse() const { return m_motion.pulse(); }
    bool isPulsing() const { return m_motion.isPulsing(); }
    bool isEasing() const { return m_motion.isEasing(); }
    bool isTooltipPending() const { return m_tooltips.isPending(); }
    MapTooltipWindow *tooltipWindow() const { return m_tooltips.window(); }
    int fadingTooltips() const { return m_tooltips.fading(); }
    const MapTileCache &tileCache() const { return m_tiles.cache(); }
    // The item's frame: its size and camera over the bitmap.
    MapFrame frame() const;

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hoverMoveEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    // Canvas point (y up) of an item position (y down), and back.
    QPointF canvasPoint(QPointF itemPosition) const;
    QPointF itemPoint(QPointF canvasPoint) const;
    QPointF constrainMapOffsets(double xOffset, double yOffset, double scale) const;
    std::optional<int> findAnnotationAt(QPointF point) const;

    void mouseMoved(QPointF point);
    void mouseExited();
    void zoomAt(QPointF point, double proposedScale);
    void handleClick(QPointF point);
    void startContinuousAnimation();
    void flightMoved(double scale, double xOffset, double yOffset);
    // Keeps the map's fast scaling until the camera has rested a moment.
    void cameraMoved();
    void showTooltip(const MapAnnotation &marker);
    void updateForShown();
    bool isShown() const;
    // Posts a report to the coordinator for the next turn of the event loop; dropped when the
    // canvas or its coordinator is gone by then.
    void post(std::function<void(HostedMapCoordinator &)> report);

    // Puts a halo under every connected or paused marker, where the camera shows it.
    void placeHalos();
    // Starts decoding the next paint's tiles on other cores while the rest of the frame is made.
    void prefetchTiles();
    double devicePixelRatio() const;

    Clock *m_clock;
    QPointer<HostedMapCoordinator> m_delegate;
    MapState m_mapState;
    QList<MapAnnotation> m_annotations;
    std::vector<PlacedMarker> m_placed;  // the markers that can be placed, in list order
    MarkerHitGrid m_grid;
    MapTileLayer m_tiles;
    bool m_anyConnected = false;

    bool m_isDragging = false;
    std::optional<QPointF> m_lastDragLocation;
    std::optional<QPointF> m_dragStartLocation;
    bool m_dragMoved = false;
    double m_dragDistance = 0;

    std::optional<QUuid> m_hovered;
    MapMarkerMotion m_motion;
    QList<MarkerHalo *> m_halos;  // children of the canvas, one per pulsing marker
    MapTooltipPresenter m_tooltips;
    MapFlight m_flight;
    std::unique_ptr<ClockTimer> m_settleTimer;
    MapMarkerPainter m_painter;
    QMetaObject::Connection m_windowVisible;
    QMetaObject::Connection m_windowState;
};
