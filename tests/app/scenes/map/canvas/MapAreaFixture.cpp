/*
 * Drives the map area's view in an offscreen window, as the map screen would show it. The
 * constructor loads the container view with a sized camera and no markers, finds the hosted map,
 * and puts its canvas on the test's manual clock. The camera and markers are set through the
 * view's own properties. The pointer helpers send synthetic mouse, wheel and pinch events to the
 * window synchronously. The position helpers convert between window coordinates (y down) and the
 * canvas's points (y up) by flipping y against the canvas height.
 */
#include "tests/app/scenes/map/canvas/MapAreaFixture.h"

#include <QCoreApplication>
#include <QCursor>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <gtest/gtest.h>

#include "app/scenes/map/canvas/MapProjection.h"
#include "app/scenes/testtools/DebugPanel.h"

MapAnnotation makeMarker(const MarkerSpec &spec)
{
    // The server carries the connected and paused flags, with a fixed country code.
    auto server = std::make_shared<ServerObject>(
        std::nullopt, QString::fromUtf8(spec.city), ServerObject::Coordinate{spec.latitude, spec.longitude},
        QString::fromUtf8(spec.country), QString::fromUtf8(spec.cityCode), QStringLiteral("XX"), false,
        spec.isConnected, spec.isPaused, false);
    MapAnnotation marker(server);
    // The flags are set on the marker too, since a marker's display kind is read from its own
    // flags.
    marker.isConnected = spec.isConnected;
    marker.isConnecting = spec.isConnecting;
    marker.isPaused = spec.isPaused;
    return marker;
}

MapArea::MapArea(ViewOptions options, bool isTestUser) : fixture(options)
{
    MapState camera;
    // Only the container size differs from a default camera, so the first layout matches the
    // window.
    camera.containerSize = options.size;
    view = fixture.loader().load(QStringLiteral("scenes/map/canvas/MapContainerView.qml"),
                                 ViewProperties()
                                     .with(QStringLiteral("mapState"), QVariant::fromValue(camera))
                                     .with(QStringLiteral("annotations"), QVariant::fromValue(MapAnnotationList{}))
                                     .with(QStringLiteral("isTestUser"), isTestUser)
                                     .with(QStringLiteral("debugPanel"), ScreenLoader::viewUrl(DebugPanel::kView)));
    fixture.show(view);
    host = qobject_cast<HostedMapView *>(fixture.item(QStringLiteral("hostedMap")));
    if (!host) {
        // The failure is non-fatal, so `host` and `canvas` stay null for the rest of the test.
        ADD_FAILURE() << "no hosted map";
        return;
    }
    canvas = &host->canvas();
    // Set before the first `settle`, so any animation the canvas starts runs on the test's clock.
    canvas->setClock(clock);
    settle();
}

void MapArea::setCamera(double scale, double xOffset, double yOffset)
{
    // Starts from the host's present state, so the container size and scale limits are kept.
    MapState camera = host->mapState();
    camera.scale = scale;
    camera.xOffset = xOffset;
    camera.yOffset = yOffset;
    view->setProperty("mapState", QVariant::fromValue(camera));
}

void MapArea::setMarkers(const QList<MapAnnotation> &markers)
{
    view->setProperty("annotations", QVariant::fromValue(MapAnnotationList{markers}));
}

QPointF MapArea::windowPointOf(const MapAnnotation &marker) const
{
    // Projects the latitude and longitude to a map pixel, then places that pixel on the canvas
    // through its current frame.
    const QPointF pixel = MapProjection::shared().project(marker.coordinate.latitude, marker.coordinate.longitude);
    const QPointF point = canvas->frame().canvasPoint(pixel);
    // Flips y against the canvas height, because canvas points grow upwards while scene
    // coordinates grow downwards.
    return canvas->mapToScene({point.x(), canvas->height() - point.y()});
}

QPointF MapArea::canvasPointOf(QPointF windowPoint) const
{
    const QPointF item = canvas->mapFromScene(windowPoint);
    return {item.x(), canvas->height() - item.y()};
}

void MapArea::press(QPointF at)
{
    // The left button is both the changed button and the one held, as for a real press.
    QMouseEvent event(QEvent::MouseButtonPress, at, at, fixture.window().mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&fixture.window(), &event);
}

void MapArea::moveTo(QPointF to)
{
    // No button changes, but the left one is held, so the window sees a drag.
    QMouseEvent event(QEvent::MouseMove, to, to, fixture.window().mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&fixture.window(), &event);
}

void MapArea::release(QPointF at)
{
    // The left button changes and none stays held.
    QMouseEvent event(QEvent::MouseButtonRelease, at, at, fixture.window().mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&fixture.window(), &event);
}

void MapArea::hover(QPointF at)
{
    // the pointer's own position too, for what the window system derives from it
    QCursor::setPos(fixture.window().mapToGlobal(at.toPoint()));
    QMouseEvent event(QEvent::MouseMove, at, at, fixture.window().mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&fixture.window(), &event);
}

void MapArea::leaveWindow()
{
    // Moves the system pointer outside the window first, so its real position agrees with the
    // Leave event.
    QCursor::setPos(fixture.window().mapToGlobal(QPoint(-50, -50)));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&fixture.window(), &leave);
}

void MapArea::wheel(QPointF at, QPoint angleDelta, QPoint pixelDelta)
{
    // A wheel event with no scroll phase and no inverted direction; the pixel delta stays empty
    // unless given.
    QWheelEvent event(at, fixture.window().mapToGlobal(at), pixelDelta, angleDelta, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&fixture.window(), &event);
}

void MapArea::pinch(QPointF at, double magnification)
{
    // A two-finger zoom gesture whose value is `magnification`.
    QNativeGestureEvent event(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, at, at,
                              fixture.window().mapToGlobal(at), magnification, QPointF());
    QCoreApplication::sendEvent(&fixture.window(), &event);
}

void MapArea::settle()
{
    // Two passes, so that a report queued while the first pass runs is also delivered.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}
