/*
 * Hosts one MapScrollView in a QQuickItem: the host owns the canvas and a HostedMapCoordinator set
 * as its delegate, and re-emits the coordinator's reports as its own signals. Camera, markers and
 * backdrop flow in through the property setters; a size change flows back out a turn later as a
 * clamped camera in mapStateEdited. A process-wide weak pointer names the newest host's
 * coordinator, which MapCameraCommands reads to reach the live canvas.
 */
#include "app/scenes/map/canvas/HostedMapView.h"

#include "app/scenes/map/canvas/HostedMapCoordinator.h"
#include "app/scenes/map/canvas/MapScrollView.h"

namespace {

QPointer<HostedMapCoordinator> &shared()
{
    // A QPointer, so it also turns null by itself when that coordinator is destroyed.
    static QPointer<HostedMapCoordinator> coordinator;
    return coordinator;
}

}  // namespace

HostedMapView::HostedMapView(QQuickItem *parent)
    : QQuickItem(parent), m_coordinator(new HostedMapCoordinator(this)), m_canvas(new MapScrollView(this))
{
    m_canvas->setDelegate(m_coordinator);
    m_coordinator->setMapView(m_canvas);
    connect(m_coordinator, &HostedMapCoordinator::annotationTapped, this,
            [this](const MapAnnotation &annotation) { emit annotationTapped(QVariant::fromValue(annotation)); });
    connect(m_coordinator, &HostedMapCoordinator::mapClicked, this, &HostedMapView::mapClicked);
    connect(m_coordinator, &HostedMapCoordinator::zoomWithGestureAtPoint, this, &HostedMapView::zoomWithGestureAtPoint);
    connect(m_coordinator, &HostedMapCoordinator::mapTransform, this, &HostedMapView::mapTransform);
    shared() = m_coordinator;  // the newest canvas wins
}

HostedMapView::~HostedMapView()
{
    m_coordinator->setMapView(nullptr);
    shared() = nullptr;  // whichever coordinator it held
}

HostedMapCoordinator *HostedMapView::sharedCoordinator()
{
    return shared();
}

void HostedMapView::setMapState(const MapState &state)
{
    // a flight moves the canvas's own camera; the bound one follows through its reports
    if (!m_canvas->isFlying())
        m_canvas->setMapState(state);
    // The canvas gets the state even when it equals the stored one; only the change signal is
    // skipped.
    if (state == m_mapState)
        return;
    m_mapState = state;
    emit mapStateChanged();
}

void HostedMapView::setAnnotations(const MapAnnotationList &annotations)
{
    m_canvas->setAnnotations(annotations.items);
    m_canvas->updatePulseTimer();
    // Compares the shared list data by identity, not marker by marker: a list sharing the same
    // data counts as unchanged.
    if (annotations.items.constData() == m_annotations.items.constData())
        return;
    m_annotations = annotations;
    emit annotationsChanged();
}

QColor HostedMapView::backdrop() const
{
    return m_canvas->fillColor();
}

void HostedMapView::setBackdrop(const QColor &color)
{
    if (color == m_canvas->fillColor())
        return;
    m_canvas->setFillColor(color);
    emit backdropChanged();
}

void HostedMapView::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    m_canvas->setSize(newGeometry.size());
    // The canvas follows every geometry change; the camera is corrected only when the size really
    // changed.
    if (newGeometry.size() != oldGeometry.size())
        updateContainerSize(newGeometry.size());
}

void HostedMapView::updateContainerSize(QSizeF size)
{
    // after the current update, on the camera as it is then
    QMetaObject::invokeMethod(
        this,
        [this, size] {
            MapState state = m_mapState;
            const QPointF offsets =
                MapState::constrainOffsets(state.xOffset, state.yOffset, state.scale, size, state.mapSize);
            state.xOffset = offsets.x();
            state.yOffset = offsets.y();
            state.containerSize = size;
            emit mapStateEdited(state);
        },
        Qt::QueuedConnection);
}
