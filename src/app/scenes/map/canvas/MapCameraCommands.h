#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <functional>
#include <memory>

#include "app/scenes/map/MapAnnotation.h"
#include "app/scenes/map/MapState.h"

class Clock;
class ClockTimer;

// The map screen's camera commands: stepped zooms (animated over seven frames for the buttons and
// keys, at once for gestures, about the view's centre or a canvas point), reset and fit to screen
// (eased in and out over a quarter and three eighths of a second) and the flight to a location,
// which goes to the live canvas through the shared coordinator. One animated move runs at a time:
// a new one starts from where the last one got to, and its timer stops with its last frame. A
// gesture ends a reset or a fit and keeps its own camera; a zoom of the buttons overrides gestures.
class MapCameraCommands : public QObject
{
    Q_OBJECT
public:
    // `read` gives the camera as it is now, `write` stores a new one.
    MapCameraCommands(Clock &clock, std::function<MapState()> read, std::function<void(const MapState &)> write);
    ~MapCameraCommands() override;

    void handleZoomIn();
    void handleZoomOut();
    void handleInstantZoomIn();
    void handleInstantZoomOut();
    // `point` in canvas points, y up.
    void handleInstantZoomInAtPoint(QPointF point);
    void handleInstantZoomOutAtPoint(QPointF point);
    void handleResetZoom();
    void fitToScreen(double padding);
    // Flies the live canvas to the first marker of the location's city code, unless a flight runs.
    void animateToServer(const QString &cityCode, const QList<MapAnnotation> &annotations);
    static void animateToServerPoint(QPointF pixel);

    // Ends a reset or a fit under way where it got, so that its next frame does not undo a move
    // the canvas made meanwhile (a drag, a flight's frame); a zoom of the buttons goes on. The
    // wheel and pinch zooms end it themselves.
    void endEase();

    // A zoom of the buttons, a reset or a fit is under way.
    bool isAnimating() const { return bool(m_animationTimer); }

private:
    struct Animation;
    void animateZoom(double target);
    // From the camera now to `target` over `seconds`, eased in and out.
    void easeTo(const MapState &target, double seconds);
    void start(std::unique_ptr<Animation> animation);
    void stopAnimation();
    void instantZoom(double target);
    void instantZoomAtPoint(double target, QPointF point);
    void animationTick();
    // Stores the scale within its limits and the offsets clamped for it.
    void store(double scale, double xOffset, double yOffset);

    Clock &m_clock;
    std::function<MapState()> m_read;
    std::function<void(const MapState &)> m_write;
    std::unique_ptr<ClockTimer> m_animationTimer;
    std::unique_ptr<Animation> m_animation;
};
