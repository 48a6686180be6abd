import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// A link row of the profile's sidebar: symbol and title at the leading edge; the whole row,
// padding included, takes the click.
Rectangle {
    id: root

    required property string icon
    required property string title
    readonly property bool isHovered: mouse.containsMouse

    signal action()

    implicitWidth: row.implicitWidth + 20
    implicitHeight: 46
    color: root.isHovered ? Assets.colors.handle : Assets.colors.background

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: 6

        Item {
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24

            SymbolImage {
                anchors.centerIn: parent
                width: 16
                height: 16
                name: root.icon
                color: Assets.colors.primaryText
            }
        }
        Text {
            text: root.title
            color: Assets.colors.primaryText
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
        onClicked: root.action()
    }
}
