import QtQuick
import Varnhold.Resources

// One half of the favourites/recent switch: its outer corners rounded, filled when selected,
// the whole half clickable.
Item {
    id: root

    required property string title
    required property bool isSelected
    // the side whose corners are rounded, as drawn
    required property bool roundsLeft

    signal tapped()

    implicitHeight: 34

    Rectangle {
        anchors.fill: parent
        radius: 5
        antialiasing: true
        color: root.isSelected ? Assets.colors.handle : "transparent"

        // squares the corners on the inner side
        Rectangle {
            width: parent.width / 2
            height: parent.height
            x: root.roundsLeft ? parent.width / 2 : 0
            color: parent.color
        }
    }
    Text {
        anchors.centerIn: parent
        text: root.title
        textFormat: Text.PlainText
        font.pixelSize: 13
        color: Assets.colors.primaryText
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.tapped()
    }
}
