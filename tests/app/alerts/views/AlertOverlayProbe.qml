import QtQuick
import Varnhold

// A screen's area with the alert overlay laid over it.
Item {
    id: root

    required property AlertManager manager

    Rectangle {
        anchors.fill: parent
        color: "#8FB8DE"
    }
    AlertOverlay {
        anchors.fill: parent
        manager: root.manager
    }
}
