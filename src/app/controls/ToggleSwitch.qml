import QtQuick
import Varnhold.Resources

// An on/off switch without a label that only shows `isOn`: a click asks for the other position
// through toggled(), and the owner decides what `isOn` becomes.
Item {
    id: root

    property bool isOn: false
    readonly property bool isHovered: mouse.containsMouse

    signal toggled(bool value)

    implicitWidth: 38
    implicitHeight: 22
    opacity: root.enabled ? 1 : 0.45

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.isOn ? Assets.colors.mainBlue : Assets.colors.disabledButton

        Rectangle {
            width: parent.height - 4
            height: width
            radius: width / 2
            y: 2
            x: root.isOn !== Texts.mirrored ? parent.width - width - 2 : 2
            color: Assets.colors.onAccent
        }

        HairlineBorder {
            radius: parent.radius
        }
    }
    MouseArea {
        id: mouse

        anchors.fill: parent
        hoverEnabled: true
        enabled: root.enabled
        onClicked: root.toggled(!root.isOn)
    }
}
