pragma ComponentBehavior: Bound
import QtQuick
import Varnhold.Resources

// One zoom button: a symbol on a rounded square; a disabled one is dimmed and takes no pointer at all.
Item {
    id: root

    required property bool isEnabled
    // "plus" or "minus"
    required property string systemImage

    signal action()

    implicitWidth: 30
    implicitHeight: 30

    Rectangle {
        anchors.fill: parent
        radius: 8
        antialiasing: true
        color: Assets.colors.background
        border.width: 0.5
        border.color: Assets.colors.separators

        // the symbol, in the label colour at once on every change (never animated)
        Repeater {
            model: root.systemImage === "plus" ? 2 : 1

            delegate: Rectangle {
                required property int index

                anchors.centerIn: parent
                width: index === 0 ? 12 : 2
                height: index === 0 ? 2 : 12
                radius: 1
                color: root.isEnabled ? Assets.colors.primaryText : Assets.colors.secondaryText
            }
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
