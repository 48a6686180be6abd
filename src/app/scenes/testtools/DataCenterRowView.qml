import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// One data centre of the gateway picker: its country badge, "city, country" over its host,
// and a check mark when it is the current gateway. A click selects it.
Rectangle {
    id: root

    required property dataCenterRow dataCenter
    required property bool isSelected
    readonly property bool isHovered: hover.hovered

    signal selected()

    implicitHeight: row.implicitHeight + 24
    color: root.isSelected ? Qt.alpha(Assets.colors.mainBlue, 0.15)
                           : root.isHovered ? Qt.alpha(Assets.colors.tolvaneBlueMain, 0.08) : "transparent"

    Behavior on color {
        ColorAnimation { duration: 150; easing.type: Easing.InOutQuad }
    }

    RowLayout {
        id: row

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        spacing: 12

        Item {
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32

            Rectangle {
                objectName: "dataCenterBadge"
                visible: !root.dataCenter.hasFlag
                anchors.fill: parent
                radius: 4
                color: Assets.colors.secondaryText

                Text {
                    anchors.centerIn: parent
                    text: root.dataCenter.badge
                    color: Assets.colors.onAccent
                    font.family: Fonts.family
                    font.pixelSize: 10
                    font.weight: Font.Medium
                }
            }
            Image {
                objectName: "dataCenterFlag"
                visible: root.dataCenter.hasFlag
                anchors.fill: parent
                source: root.dataCenter.flag
                sourceSize.width: 64
                sourceSize.height: 64
                fillMode: Image.PreserveAspectCrop
            }
            Rectangle {
                visible: root.dataCenter.hasFlag
                anchors.fill: parent
                radius: 4
                color: "transparent"

                HairlineBorder {
                    radius: parent.radius
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Text {
                Layout.fillWidth: true
                text: root.dataCenter.title
                color: Assets.colors.primaryText
                font.family: Fonts.family
                font.pixelSize: 14
                font.weight: Font.Medium
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                Layout.fillWidth: true
                text: root.dataCenter.hostname
                color: Assets.colors.secondaryText
                font.family: Fonts.family
                font.pixelSize: 11
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        SymbolImage {
            objectName: "dataCenterCheckmark"
            visible: root.isSelected
            Layout.preferredWidth: 16
            Layout.preferredHeight: 16
            name: "checkmark.circle.fill"
            color: Assets.colors.mainBlue
        }
    }
    HoverHandler {
        id: hover
    }
    TapHandler {
        onTapped: root.selected()
    }
}
