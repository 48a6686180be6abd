pragma ComponentBehavior: Bound
import QtQuick
import RouterModifier
import Varnhold
import Varnhold.Resources

// The map side of the map screen: the canvas, with the zoom controls over it and, for test
// accounts, the diagnostic panel and its three tool buttons. The canvas never mirrors; the
// controls do.
Item {
    id: root

    required property mapState mapState
    required property mapAnnotationList annotations
    required property bool isTestUser
    // the test accounts' diagnostic panel, handed in by whoever composes the map
    property url debugPanel
    property bool showDebugInfo: false

    signal annotationTapped(var annotation)
    signal mapClicked()
    signal zoomIn()
    signal zoomOut()
    signal zoomWithGestureAtPoint(real scale, point point)
    signal mapTransform(real scale, real xOffset, real yOffset)
    signal gatewayTapped()
    signal tokenDebug()
    // the camera with the map area's new size, for the screen to store
    signal mapStateEdited(mapState mapState)

    HostedMapView {
        objectName: "hostedMap"
        anchors.fill: parent
        mapState: root.mapState
        annotations: root.annotations
        backdrop: Assets.colors.app_base_bg
        onAnnotationTapped: annotation => root.annotationTapped(annotation)
        onMapClicked: root.mapClicked()
        onZoomWithGestureAtPoint: (scale, point) => root.zoomWithGestureAtPoint(scale, point)
        onMapTransform: (scale, xOffset, yOffset) => root.mapTransform(scale, xOffset, yOffset)
        onMapStateEdited: state => root.mapStateEdited(state)
    }

    // the panel is made at its first showing and kept; made hidden, its texts and shadow were
    // loaded before the first frame. Loaded apart, its type is not compiled with the map's.
    PresentedOnce {
        id: debugInfo

        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 20
        presented: root.showDebugInfo
        source: root.debugPanel
    }
    // set once it is made, hidden, so that it fades in as when it was made ahead
    Binding {
        target: debugInfo.item
        property: "isVisible"
        value: root.showDebugInfo
        when: debugInfo.item !== null
    }
    // not typed: naming its type would compile it with the map
    Connections {
        target: debugInfo.item

        function onCloseRequested() {
            root.showDebugInfo = false
        }
    }

    // only for test accounts
    Repeater {
        model: root.isTestUser ? 1 : 0

        delegate: Column {
            objectName: "testUserButtons"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 20
            spacing: 8

            AnimatedButton {
                objectName: "debugInfoButton"
                systemImage: root.showDebugInfo ? "eye.slash" : "eye"
                help: Texts.toggle_debug_info
                onAction: root.showDebugInfo = !root.showDebugInfo
            }
            AnimatedButton {
                objectName: "tokenDebugButton"
                systemImage: "wrench.and.screwdriver"
                help: Texts.token_debug
                onAction: root.tokenDebug()
            }
            AnimatedButton {
                objectName: "gatewayButton"
                systemImage: "network"
                help: Texts.select_gateway
                onAction: root.gatewayTapped()
            }
        }
    }

    ZoomControlsView {
        objectName: "zoomControls"
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        canZoomIn: root.mapState.maxScale > root.mapState.scale
        canZoomOut: root.mapState.scale > root.mapState.minScale
        onZoomIn: root.zoomIn()
        onZoomOut: root.zoomOut()
    }
}
