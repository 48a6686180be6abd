pragma ComponentBehavior: Bound
import QtQuick
import Varnhold

// Lays the manager's alert card over the area it fills while an alert is presented; once the
// card has gone, the manager lets go of the alert.
Item {
    id: root

    required property AlertManager manager

    Repeater {
        objectName: "alertOverlay"
        // a new card for each presentation, appearing from its start
        model: root.manager.isAlertPresented && root.manager.hasAlert ? 1 : 0
        onItemRemoved: root.manager.hide()

        delegate: AlertCardView {
            anchors.fill: parent
            alertState: root.manager.currentAlert
            onClosed: root.manager.isAlertPresented = false
        }
    }
}
