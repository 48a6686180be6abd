pragma ComponentBehavior: Bound
import QtQuick
import Varnhold

// Lays the manager's alert card over the area it fills while an alert is presented; once the
// card has gone, the manager lets go of the alert.
Item {
    id: root

    required property AlertManager manager

    Loader {
        id: card

        objectName: "alertOverlay"
        anchors.fill: parent
        active: root.manager.isAlertPresented && root.manager.hasAlert
        // a new card each time, appearing from its start
        sourceComponent: AlertCardView {
            alertState: root.manager.currentAlert
            onClosed: root.manager.isAlertPresented = false
        }
        onActiveChanged: {
            if (!card.active)
                root.manager.hide()
        }
    }
}
