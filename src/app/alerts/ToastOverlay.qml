pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Varnhold
import Varnhold.Resources

// The live toasts at the top of the area it fills (the main window), oldest first, above every
// screen and sheet. Only the toasts themselves take the pointer; with none, nothing is there.
Item {
    id: root

    property CustomAlertManager manager

    anchors.fill: parent

    CustomAlertListModel {
        id: toastList

        manager: root.manager
    }
    // a popup: only the window's overlay layer lies above sheets and dialogs
    Popup {
        objectName: "toasts"
        x: (root.width - width) / 2
        y: 16
        z: 1000
        padding: 0
        modal: false
        focus: false
        closePolicy: Popup.NoAutoClose
        background: null
        enter: null
        exit: null
        visible: toastList.count > 0

        contentItem: Column {
            spacing: 8
            LayoutMirroring.enabled: Texts.mirrored
            LayoutMirroring.childrenInherit: true

            Repeater {
                model: toastList

                delegate: ToastView {
                    // a removed toast has no parent while it goes
                    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                }
            }
        }
    }
}
