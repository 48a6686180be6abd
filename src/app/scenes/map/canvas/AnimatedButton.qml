pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Varnhold
import Varnhold.Resources

// A square symbol button that lifts a little under the pointer, with a tool tip.
Item {
    id: root

    required property string systemImage
    required property string help
    readonly property bool isHovered: hover.hovered

    signal action()

    implicitWidth: 32
    implicitHeight: 32
    scale: root.isHovered ? 1.02 : 1.0

    Behavior on scale {
        NumberAnimation { duration: 150; easing.type: Easing.InOutQuad }
    }

    // the soft shadow, deeper under the pointer
    Rectangle {
        anchors.fill: parent
        anchors.margins: root.isHovered ? -3 : -1
        radius: 6 + (root.isHovered ? 3 : 1)
        color: Assets.colors.shadow
        opacity: root.isHovered ? 0.15 : 0.05

        Behavior on opacity {
            NumberAnimation { duration: 150; easing.type: Easing.InOutQuad }
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: 6
        antialiasing: true
        color: root.isHovered ? Qt.lighter(Assets.colors.background, 1.05) : Assets.colors.background
        border.color: Qt.alpha(Assets.colors.separators, root.isHovered ? 0.8 : 1.0)
        border.width: root.isHovered ? 1.5 : 1.0

        Behavior on color {
            ColorAnimation { duration: 150; easing.type: Easing.InOutQuad }
        }
        Behavior on border.width {
            NumberAnimation { duration: 150; easing.type: Easing.InOutQuad }
        }

        SymbolImage {
            anchors.centerIn: parent
            width: root.isHovered ? 17 : 16
            height: width
            name: root.systemImage
            color: Assets.colors.primaryText
        }
    }
    HoverHandler {
        id: hover
    }
    TapHandler {
        onTapped: root.action()
    }
    // the template's tool tip: the style's is made at its first showing
    T.ToolTip.visible: root.isHovered && root.help.length > 0
    T.ToolTip.delay: 500
    T.ToolTip.text: root.help
}
