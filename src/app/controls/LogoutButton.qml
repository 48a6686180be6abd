import QtQuick
import Varnhold
import Varnhold.Resources

// The full-width bordered logout bar at the bottom of the profile's sidebar.
Rectangle {
    id: root

    readonly property bool isHovering: mouse.containsMouse

    signal action()

    implicitWidth: label.implicitWidth + 32
    implicitHeight: 44
    radius: 8
    color: root.isHovering ? Assets.colors.handle : Assets.colors.background

    Text {
        id: label

        anchors.fill: parent
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: Texts.logout
        color: Assets.colors.primaryText
        font.family: Fonts.family
        font.weight: Font.Medium
        font.pixelSize: 13
    }
    MouseArea {
        id: mouse

        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.action()
    }

    HairlineBorder {
        radius: parent.radius
    }
}
