import QtQuick
import QtQuick.Window as Display
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// The e-mail row: the icon tile and, for a known address, the chip that copies it.
RowLayout {
    id: root

    required property string email
    required property string icon

    spacing: 4

    Rectangle {
        Layout.preferredWidth: 36
        Layout.preferredHeight: 36
        radius: 5
        color: Assets.colors.profileIconTile
        border.width: 1 / Display.Screen.devicePixelRatio  // a hairline, also on a 1x screen
        border.color: Assets.colors.separators

        SymbolImage {
            anchors.centerIn: parent
            width: 16
            height: 16
            name: root.icon
            color: Assets.colors.mainBlue
        }
    }
    Rectangle {
        objectName: "emailCopyChip"
        visible: root.email.length > 0
        implicitWidth: chipRow.implicitWidth + 16
        implicitHeight: chipRow.implicitHeight + 12
        radius: 8
        color: hover.hovered ? Assets.colors.disabledButton : "transparent"

        Behavior on color {
            ColorAnimation {
                duration: 150
                easing.type: Easing.InOutQuad
            }
        }

        RowLayout {
            id: chipRow

            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: 6
            spacing: 6

            Text {
                text: root.email
                color: Assets.colors.primaryText
                font.family: Fonts.family
                font.pixelSize: 15
            }
            CopyMark {
                copied: emailCopy.isCopied
            }
        }
        CopyFeedback {
            id: emailCopy

            objectName: "emailCopyFeedback"
        }
        HoverHandler {
            id: hover

            cursorShape: Qt.PointingHandCursor
        }
        TapHandler {
            onTapped: emailCopy.copy(root.email)
        }
    }
    Item {
        Layout.preferredHeight: 28
        visible: root.email.length === 0
    }
    Item {
        Layout.fillWidth: true
    }
}
