pragma ComponentBehavior: Bound
import QtQuick
import Varnhold

// A field with a popover anchored to it, placed where the test puts it.
Item {
    id: root

    property alias open: anchor.isPresented
    property real fieldX: 40
    property real fieldY: 40
    property real contentWidth: 100
    property int made: 0

    Rectangle {
        id: field

        objectName: "field"
        x: root.fieldX
        y: root.fieldY
        width: 200
        height: 32
        color: "#DDDDDD"

        InstantPopoverAnchor {
            id: anchor

            anchors.fill: parent

            content: Rectangle {
                objectName: "popoverContent"
                implicitWidth: root.contentWidth
                implicitHeight: 80
                color: "#FFFFFF"
                Component.onCompleted: root.made += 1
            }
        }
    }
}
