pragma ComponentBehavior: Bound
import QtQuick

// The zoom buttons at the map's side: plus over minus.
Column {
    id: root

    required property bool canZoomIn
    required property bool canZoomOut

    signal zoomIn()
    signal zoomOut()

    spacing: 2

    ZoomButton {
        objectName: "zoomInButton"
        systemImage: "plus"
        isEnabled: root.canZoomIn
        onAction: root.zoomIn()
    }
    ZoomButton {
        objectName: "zoomOutButton"
        systemImage: "minus"
        isEnabled: root.canZoomOut
        onAction: root.zoomOut()
    }
}
