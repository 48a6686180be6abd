#pragma once

#include <QList>
#include <QPoint>

#include "app/scenes/map/canvas/HostedMapView.h"
#include "app/scenes/map/canvas/MapScrollView.h"
#include "app/scenes/map/MapAnnotation.h"
#include "app/scenes/map/MapState.h"
#include "tests/support/ManualClock.h"
#include "tests/support/view/ViewFixture.h"

// A marker of a location, with its flags.
struct MarkerSpec
{
    const char *city;
    const char *country;
    const char *cityCode;
    double latitude;
    double longitude;
    bool isConnected = false;
    bool isConnecting = false;
    bool isPaused = false;
};
MapAnnotation makeMarker(const MarkerSpec &spec);

// The map area as the map screen shows it, in an offscreen window, its canvas on a manual clock.
class MapArea
{
public:
    explicit MapArea(ViewOptions options = {.size = {1000, 700}}, bool isTestUser = false);

    // Through the view's own properties, as the screen's bindings set them.
    void setCamera(double scale, double xOffset = 0, double yOffset = 0);
    void setMarkers(const QList<MapAnnotation> &markers);

    // Where a marker is drawn, in window coordinates (y down).
    QPointF windowPointOf(const MapAnnotation &marker) const;
    // A window position in the canvas's points (y up).
    QPointF canvasPointOf(QPointF windowPoint) const;

    void press(QPointF at);
    void moveTo(QPointF to);
    void release(QPointF at);
    // Hovers without a button.
    void hover(QPointF at);
    // The pointer leaves the window.
    void leaveWindow();
    void wheel(QPointF at, QPoint angleDelta, QPoint pixelDelta = {});
    void pinch(QPointF at, double magnification);
    // Runs queued reports.
    void settle();

    ManualClock clock;
    ViewFixture fixture;
    QQuickItem *view = nullptr;
    HostedMapView *host = nullptr;
    MapScrollView *canvas = nullptr;
};
