pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import RouterModifier
import Varnhold
import Varnhold.Resources

// The map tab: the map area, a hairline, and the connection panel; the map's shortcuts (Ctrl in
// place of Command) while the tab is shown, the gateway sheet and the shared alert overlay.
Screen {
    id: root

    required property MapViewModel viewModel
    required property ConnectionPanelModel panel
    required property MapScreenActions actions
    // the test tools' diagnostic panel, which the builder hands in for the map area
    property url debugPanel

    objectName: "mapScreen"
    LayoutMirroring.enabled: Texts.mirrored
    LayoutMirroring.childrenInherit: true

    readonly property bool gatewayShown: root.viewModel.output.showGatewaySelector

    onAppeared: root.actions.appeared()

    RowLayout {
        anchors.fill: parent
        spacing: 0

        MapContainerView {
            objectName: "mapArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            mapState: root.viewModel.output.mapState
            annotations: root.viewModel.output.mapAnnotations
            isTestUser: root.viewModel.output.isTestUser
            debugPanel: root.debugPanel
            onAnnotationTapped: annotation => root.actions.annotationTapped(annotation)
            onMapClicked: root.actions.mapClicked()
            onZoomIn: root.actions.zoomIn()
            onZoomOut: root.actions.zoomOut()
            onZoomWithGestureAtPoint: (scale, point) => root.actions.zoomWithGestureAtPoint(scale, point)
            onMapTransform: (scale, xOffset, yOffset) => root.actions.mapTransform(scale, xOffset, yOffset)
            onMapStateEdited: state => root.actions.mapStateEdited(state)
            onGatewayTapped: root.actions.gatewayTapped()
            onTokenDebug: root.actions.tokenDebug()
        }
        Hairline {
            vertical: true
            Layout.fillHeight: true
        }
        Rectangle {
            Layout.preferredWidth: 246
            Layout.fillHeight: true
            color: Assets.colors.controlBackground

            ConnectionPanel {
                anchors.fill: parent
                anchors.bottomMargin: 32
                panel: root.panel
                bottomPadding: 20
                contentBottomInset: root.panel.mapContentBottomInset
            }
        }
    }

    // the map's keys, on this tab only
    Shortcut {
        objectName: "shortcutZoomInPlus"
        sequences: ["Ctrl++", "Ctrl+="]
        enabled: root.shown && root.actions.canZoomIn
        onActivated: root.actions.zoomIn()
    }
    Shortcut {
        objectName: "shortcutZoomOut"
        sequence: "Ctrl+-"
        enabled: root.shown && root.actions.canZoomOut
        onActivated: root.actions.zoomOut()
    }
    Shortcut {
        objectName: "shortcutResetZoom"
        sequence: "Ctrl+0"
        enabled: root.shown
        onActivated: root.actions.resetZoom()
    }
    Shortcut {
        objectName: "shortcutFitToScreen"
        sequence: "Ctrl+1"
        enabled: root.shown
        onActivated: root.actions.fitToScreen()
    }

    // the test accounts' API-gateway picker
    PresentedOnce {
        id: gatewayLoader

        presented: root.gatewayShown
        source: "GatewaySheet.qml"
    }
    Binding {
        target: gatewayLoader.item
        property: "actions"
        value: root.actions
        when: gatewayLoader.item !== null
    }
    Binding {
        target: gatewayLoader.item
        property: "shown"
        value: root.gatewayShown
        when: gatewayLoader.item !== null
    }

    AlertOverlay {
        anchors.fill: parent
        manager: SharedAlerts.alerts
    }
}
