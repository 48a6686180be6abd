#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "app/scenes/map/canvas/MapAnnotationList.h"
#include "app/scenes/map/ConnectionPanelState.h"
#include "app/scenes/map/MapAnnotation.h"
#include "app/scenes/map/MapState.h"
#include "core/model/ConnectionState.h"

// Everything the map screen and the connection panel draw. The markers and the connection
// state stay in C++: the canvas and the panel's models read them.
struct MapViewModelOutput
{
    Q_GADGET
    QML_VALUE_TYPE(mapViewModelOutput)
    Q_PROPERTY(MapState mapState MEMBER mapState)
    Q_PROPERTY(ConnectionPanelState connectionPanelState READ panelValue)
    Q_PROPERTY(MapAnnotationList mapAnnotations READ annotationList)
    Q_PROPERTY(QString debugInfo MEMBER debugInfo)
    Q_PROPERTY(QString currentIP MEMBER currentIP)
    Q_PROPERTY(bool showGatewaySelector MEMBER showGatewaySelector)
    Q_PROPERTY(QString updateVersion MEMBER updateVersion)
    Q_PROPERTY(bool isTestUser MEMBER isTestUser)
public:
    MapState mapState;
    ConnectionPanelState connectionPanelState;
    QList<MapAnnotation> mapAnnotations;
    QString debugInfo;
    QString currentIP;
    VPNConnectionState currentVPNState;
    bool showGatewaySelector = false;
    std::optional<bool> updateAvailable;
    QString updateVersion;
    std::optional<QString> updateDownloadUrl;  // nothing sets it
    bool isTestUser = false;

    // Read-only here: views write the panel back through the view model.
    ConnectionPanelState panelValue() const { return connectionPanelState; }
    // The markers for the canvas, shared, not copied.
    MapAnnotationList annotationList() const { return {mapAnnotations}; }
};
