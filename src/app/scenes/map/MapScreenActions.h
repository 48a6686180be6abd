#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "app/scenes/map/MapState.h"

class MapViewModel;
class QQuickItem;

// The map tab's own controls as the view model's inputs: the map area's reports, the zoom
// buttons and shortcuts with their limits, the test accounts' tools and the screen's showing.
class MapScreenActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the map screen's builder")
    Q_PROPERTY(bool canZoomIn READ canZoomIn NOTIFY changed)
    Q_PROPERTY(bool canZoomOut READ canZoomOut NOTIFY changed)

public:
    // Makes the gateway picker's sheet; its argument closes it.
    using GatewaySelectorMaker = std::function<QQuickItem *(std::function<void()> dismiss)>;

    explicit MapScreenActions(MapViewModel &viewModel, QObject *parent = nullptr);
    ~MapScreenActions() override;

    void setGatewaySelectorMaker(GatewaySelectorMaker maker) { m_gatewaySelectorMaker = std::move(maker); }

    bool canZoomIn() const;
    bool canZoomOut() const;

    Q_INVOKABLE void annotationTapped(const QVariant &annotation);
    Q_INVOKABLE void mapClicked();
    // Guarded by the camera's limits, for the buttons and the shortcuts alike.
    Q_INVOKABLE void zoomIn();
    Q_INVOKABLE void zoomOut();
    // Only the direction of a wheel or pinch step counts: the step is the view model's. The
    // canvas reports every gesture at its point.
    Q_INVOKABLE void zoomWithGestureAtPoint(double scale, QPointF point);
    Q_INVOKABLE void mapTransform(double scale, double xOffset, double yOffset);
    Q_INVOKABLE void mapStateEdited(const MapState &mapState);
    Q_INVOKABLE void resetZoom();
    Q_INVOKABLE void fitToScreen();
    Q_INVOKABLE void gatewayTapped();
    Q_INVOKABLE void dismissGatewaySelector();
    // A new picker in `host` for each presentation, gone when it is released.
    Q_INVOKABLE void presentGatewaySelector(QQuickItem *host);
    Q_INVOKABLE void releaseGatewaySelector();
    Q_INVOKABLE void tokenDebug();
    Q_INVOKABLE void appeared();

signals:
    void changed();

private:
    MapViewModel &m_viewModel;
    GatewaySelectorMaker m_gatewaySelectorMaker;
    QPointer<QQuickItem> m_gatewaySelector;
};
