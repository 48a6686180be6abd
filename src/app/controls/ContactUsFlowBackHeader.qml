import QtQuick
import Varnhold
import Varnhold.Resources

// The title bar of a support flow: a back chevron and the title, each taking the click; the
// space between them does not. The parent places it.
Item {
    id: root

    required property string title
    readonly property bool isHovered: hover.hovered
    readonly property real chevronBottomPadding: 5

    signal back()

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    HoverHandler {
        id: hover
    }
    Row {
        id: row

        spacing: 10

        Item {
            objectName: "backChevron"
            anchors.verticalCenter: parent.verticalCenter
            width: 22
            height: 22 + root.chevronBottomPadding

            Rectangle {
                width: 22
                height: 22
                radius: 6
                color: root.isHovered ? Assets.colors.bgForTables : "transparent"

                SymbolImage {
                    anchors.centerIn: parent
                    width: 10
                    height: 16
                    name: "chevron.left"
                    mirror: Texts.mirrored
                    color: Assets.colors.primaryText
                }
            }
            TapHandler {
                onTapped: root.back()
            }
        }
        Text {
            objectName: "backTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            color: Assets.colors.primaryText
            font.family: Fonts.family
            font.weight: Font.Medium
            font.pixelSize: 21

            TapHandler {
                onTapped: root.back()
            }
        }
    }
}
