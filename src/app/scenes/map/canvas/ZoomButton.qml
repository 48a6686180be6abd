pragma ComponentBehavior: Bound
import QtQuick
import Varnhold
import Varnhold.Resources

// One zoom button: a symbol on a rounded square; a disabled one is dimmed and takes no pointer at all.
Item {
    id: root

    required property bool isEnabled
    required property string systemImage

    signal action()

    implicitWidth: 30
    implicitHeight: 30

    Rectangle {
        anchors.fill: parent
        radius: 8
        antialiasing: true
        color: Assets.colors.background

        // in the label colour, changed at once (never animated)
        SymbolImage {
            anchors.centerIn: parent
            width: 14
            height: 14
            name: root.systemImage
            color: root.isEnabled ? Assets.colors.primaryText : Assets.colors.secondaryText
        }

        HairlineBorder {
            radius: parent.radius
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: root.isEnabled
        onClicked: {
            if (root.isEnabled)
                root.action()
        }
    }
}
