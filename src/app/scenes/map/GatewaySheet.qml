pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Varnhold

// The test accounts' API-gateway picker over the window, open while `shown`: a new picker for
// each showing. An item of the screen, through which the popup finds its window.
Item {
    id: root

    property MapScreenActions actions
    property bool shown: false

    // its owner hands both over once it is made, in either order
    function follow() {
        if (!root.actions)
            return
        if (root.shown)
            gatewaySheet.open()
        else
            gatewaySheet.close()
    }

    onShownChanged: root.follow()
    onActionsChanged: root.follow()

    Popup {
        id: gatewaySheet

        objectName: "gatewaySheet"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        padding: 0
        width: 500
        height: 600
        onAboutToShow: root.actions.presentGatewaySelector(gatewaySheet.contentItem)
        onClosed: {
            root.actions.releaseGatewaySelector()
            if (root.shown)
                root.actions.dismissGatewaySelector()
        }

        contentItem: Item {}
    }
}
