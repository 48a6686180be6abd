pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Varnhold
import Varnhold.Resources

// The live toasts at the top of the window, oldest first, above every screen and sheet. The
// pointer goes through to what lies beneath.
Item {
    id: root

    required property CustomAlertManager manager

    parent: Overlay.overlay
    anchors.fill: parent
    z: 1000
    LayoutMirroring.enabled: Texts.mirrored
    LayoutMirroring.childrenInherit: true

    Column {
        objectName: "toasts"
        anchors.top: parent.top
        anchors.topMargin: 16
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8

        Repeater {
            model: CustomAlertListModel {
                manager: root.manager
            }

            delegate: ToastView {
                anchors.horizontalCenter: parent.horizontalCenter
            }
        }
    }
}
