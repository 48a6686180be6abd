#pragma once

#include <QColor>
#include <QPointF>
#include <QQuickItem>
#include <QVariant>

#include "app/scenes/map/canvas/MapAnnotationList.h"
#include "app/scenes/map/MapState.h"

class HostedMapCoordinator;
class MapScrollView;

// Puts one canvas into the declarative views: copies the camera and the markers into it (the
// camera not while it flies), passes its reports on as signals, and keeps the camera's offsets
// valid for its size. The newest host's coordinator is the process-wide one through which the map
// screen reaches the live canvas; any host that goes clears it. The canvas is opaque: where no tile
// is drawn it shows `backdrop`, the colour the host lies on.
class HostedMapView : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MapState mapState READ mapState WRITE setMapState NOTIFY mapStateChanged)
    Q_PROPERTY(MapAnnotationList annotations READ annotations WRITE setAnnotations NOTIFY annotationsChanged)
    Q_PROPERTY(QColor backdrop READ backdrop WRITE setBackdrop NOTIFY backdropChanged)
public:
    explicit HostedMapView(QQuickItem *parent = nullptr);
    ~HostedMapView() override;

    // The coordinator of the most recently made host; null when none or after any host went.
    static HostedMapCoordinator *sharedCoordinator();

    const MapState &mapState() const { return m_mapState; }
    void setMapState(const MapState &state);
    const MapAnnotationList &annotations() const { return m_annotations; }
    void setAnnotations(const MapAnnotationList &annotations);
    QColor backdrop() const;
    void setBackdrop(const QColor &color);

    MapScrollView &canvas() const { return *m_canvas; }
    HostedMapCoordinator &coordinator() const { return *m_coordinator; }

signals:
    void mapStateChanged();
    void annotationsChanged();
    void backdropChanged();
    // A marker (a MapAnnotation) was clicked.
    void annotationTapped(const QVariant &annotation);
    void mapClicked();
    void zoomWithGestureAtPoint(double scale, QPointF point);
    void mapTransform(double scale, double xOffset, double yOffset);
    // The camera for the host's new size, sent a turn after the size changed.
    void mapStateEdited(const MapState &mapState);

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void updateContainerSize(QSizeF size);

    MapState m_mapState;
    MapAnnotationList m_annotations;
    HostedMapCoordinator *m_coordinator;
    MapScrollView *m_canvas;
};
