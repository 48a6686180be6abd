pragma ComponentBehavior: Bound
import QtQuick
import Varnhold
import Varnhold.Resources

// A country of several locations: flag and name (a click connects to the country while
// selection is enabled), the city count and the ellipsis, which expand or collapse it at any
// time. It shows no state but the pointer's.
Item {
    id: root

    property string title
    property string countryCode
    property string cityCount
    property bool isSelectionEnabled: true
    property bool isSearchVariant: false
    readonly property bool isHovered: hover.hovered

    signal tapped()
    signal expandToggled()

    implicitWidth: 230
    implicitHeight: 48
    opacity: root.isSelectionEnabled ? 1.0 : 0.5

    HoverHandler {
        id: hover
    }
    Rectangle {
        anchors.fill: parent
        radius: 5
        antialiasing: true
        color: root.isHovered ? SystemColors.hoverFill : "transparent"

        HairlineBorder {
            radius: parent.radius
            visible: root.isHovered
            lineColor: Assets.colors.mainBlue
        }
    }
    MouseArea {
        objectName: "countryHeaderArea"
        anchors.left: parent.left
        anchors.right: right.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        enabled: root.isSelectionEnabled
        onClicked: root.tapped()
    }
    Row {
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.right: right.left
        anchors.rightMargin: 2
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        FlagCircle {
            anchors.verticalCenter: parent.verticalCenter
            countryCode: root.countryCode
        }
        Text {
            objectName: "countryHeaderTitle"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 38
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
            maximumLineCount: 1
            font.pixelSize: 13
            font.letterSpacing: -0.43
            color: root.isSearchVariant ? SystemColors.primaryLabel : Assets.colors.primaryText
        }
    }
    Row {
        id: right

        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        Text {
            objectName: "countryHeaderCount"
            anchors.verticalCenter: parent.verticalCenter
            text: root.cityCount
            textFormat: Text.PlainText
            font.pixelSize: 10
            color: SystemColors.secondaryLabel

            MouseArea {
                anchors.fill: parent
                onClicked: root.expandToggled()
            }
        }
        NoPressEffectButtonStyle {
            objectName: "countryHeaderEllipsis"
            anchors.verticalCenter: parent.verticalCenter
            contentItem: Item {
                implicitWidth: 22
                implicitHeight: 28

                SymbolImage {
                    anchors.centerIn: parent
                    width: 16
                    height: 16
                    name: "ellipsis"
                    color: SystemColors.accent
                }
            }
            onClicked: root.expandToggled()
        }
    }
}
