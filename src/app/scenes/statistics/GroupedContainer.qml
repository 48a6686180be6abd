import QtQuick
import Varnhold
import Varnhold.Resources

// A wide box of two 68 pt rows with a hairline on the seam between them.
Rectangle {
    id: root

    default property alias rows: column.data

    implicitHeight: 136
    radius: 5
    color: Assets.colors.mBGFT2

    Column {
        id: column

        anchors.fill: parent
    }
    Hairline {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 1
        anchors.rightMargin: 1
        anchors.verticalCenter: parent.verticalCenter
    }

    HairlineBorder {
        radius: root.radius
    }
}
