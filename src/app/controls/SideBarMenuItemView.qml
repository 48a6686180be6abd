import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// One entry of a screen's sidebar: an icon (optionally on a tile) and a title, lit while it is
// the parent's selected entry or under the pointer; the whole padded row takes the click.
Item {
    id: root

    required property string icon
    required property string title
    required property bool isSelected
    // transparent draws no tile
    property color iconBackgroundColor: "transparent"
    property color iconForegroundColor: Assets.colors.app_text_base
    // a symbol of ours, sized by systemIconSize; else an image of the catalog at its own size
    property bool useSystemIcon: true
    property size systemIconSize: Qt.size(14, 14)
    property size iconBackgroundSize: Qt.size(24, 24)
    property real iconBackgroundCornerRadius: 6
    property real itemCornerRadius: 8
    readonly property bool isHovered: mouse.containsMouse

    signal didTap(string title)

    implicitWidth: row.implicitWidth + 16
    implicitHeight: 40

    Rectangle {
        objectName: "highlight"
        anchors.fill: parent
        radius: root.itemCornerRadius
        color: root.isSelected || root.isHovered ? Assets.colors.handle : "transparent"
    }
    RowLayout {
        id: row

        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 0

        Item {
            Layout.preferredWidth: root.iconBackgroundSize.width
            Layout.preferredHeight: root.iconBackgroundSize.height
            Layout.rightMargin: 8

            Rectangle {
                anchors.fill: parent
                radius: root.iconBackgroundCornerRadius
                color: root.iconBackgroundColor
            }
            SymbolImage {
                anchors.centerIn: parent
                visible: root.useSystemIcon
                width: root.systemIconSize.width
                height: root.systemIconSize.height
                name: root.useSystemIcon ? root.icon : ""
                color: root.iconForegroundColor
            }
            Image {
                anchors.centerIn: parent
                visible: !root.useSystemIcon
                source: root.useSystemIcon ? "" : Assets.image(root.icon)
            }
        }
        Text {
            text: root.title
            color: Assets.colors.app_text_base
            font.family: Fonts.family
            font.weight: Font.Medium
            font.pixelSize: 13
        }
        Item {
            Layout.fillWidth: true
        }
    }
    MouseArea {
        id: mouse

        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.didTap(root.title)
    }
}
