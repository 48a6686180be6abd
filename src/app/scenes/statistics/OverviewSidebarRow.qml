import QtQuick
import Varnhold
import Varnhold.Resources

// One row of the statistics sidebar: a badge with the symbol and the title, lit while selected.
NoPressEffectButtonStyle {
    id: root

    required property string symbol
    required property string title
    required property bool isSelected

    implicitHeight: 40

    contentItem: Item {
        Rectangle {
            anchors.fill: parent
            radius: 5
            color: root.isSelected ? Assets.colors.handle : "transparent"
        }
        Row {
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            Rectangle {
                width: 22
                height: 22
                radius: 4
                color: root.isSelected ? Assets.colors.selectedSidebarTile : "transparent"

                SymbolImage {
                    anchors.centerIn: parent
                    width: 12
                    height: 12
                    name: root.symbol
                    color: root.isSelected ? Assets.colors.onAccent : Assets.colors.app_text_base
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.title
                color: Assets.colors.app_text_base
                font.family: Fonts.family
                font.weight: Font.Medium
                font.pixelSize: 13
            }
        }
    }
}
