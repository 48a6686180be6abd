import QtQuick
import Varnhold
import Varnhold.Resources

// The copy symbol of a copy control, cross-fading to a green check while the copy is marked.
Item {
    id: root

    required property bool copied
    property color tint: Assets.colors.primaryText

    implicitWidth: 14
    implicitHeight: 14

    SymbolImage {
        anchors.fill: parent
        name: "square.on.square"
        color: root.tint
        opacity: root.copied ? 0 : 1

        Behavior on opacity {
            NumberAnimation {
                duration: 200
                easing.type: Easing.InOutQuad
            }
        }
    }
    SymbolImage {
        anchors.fill: parent
        name: "checkmark.circle.fill"
        color: Assets.colors.mainGreen
        opacity: root.copied ? 1 : 0

        Behavior on opacity {
            NumberAnimation {
                duration: 200
                easing.type: Easing.InOutQuad
            }
        }
    }
}
