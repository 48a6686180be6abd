import QtQuick
import Varnhold

// A white shape of the size a test gives, with its soft shadow at full strength, on white.
Rectangle {
    id: root

    property size shapeSize: Qt.size(220, 40)
    property real offsetY: 10

    color: "white"

    SoftShadow {
        objectName: "shadow"
        shape: face
        offsetY: root.offsetY
        opacity: 1
    }
    Rectangle {
        id: face

        objectName: "shape"
        x: 80
        y: 80
        width: root.shapeSize.width
        height: root.shapeSize.height
        radius: 8
        color: "white"
    }
}
