#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

#include "app/scenes/map/MapAnnotation.h"

class MapScrollView;

// The canvas's way out: the canvas reports through these signals, and the map screen reaches the
// live canvas through `mapView` (the camera flight). The canvas holds it weakly.
class HostedMapCoordinator : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    MapScrollView *mapView() const { return m_mapView; }
    void setMapView(MapScrollView *mapView) { m_mapView = mapView; }

signals:
    void annotationTapped(const MapAnnotation &annotation);
    void mapClicked();
    // A wheel or pinch proposes this scale, clamped to the limits, at this canvas point (y up).
    void zoomWithGestureAtPoint(double scale, QPointF point);
    // A drag proposes this camera, or a flight has reached it.
    void mapTransform(double scale, double xOffset, double yOffset);

private:
    QPointer<MapScrollView> m_mapView;
};
