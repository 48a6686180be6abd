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

    // Everything is placed by anchors straight on the header: the renderer walks every shown item
    // on each frame, layout wrappers included.
    HoverHandler {
        id: hover
    }
    Rectangle {
        objectName: "countryHeaderBackground"
        anchors.fill: parent
        visible: root.isHovered
        radius: 5
        antialiasing: true
        color: Qt.alpha(Assets.colors.systemBlue, 0.08)

        HairlineBorder {
            radius: parent.radius
            lineColor: Assets.colors.mainBlue
        }
    }
    MouseArea {
        objectName: "countryHeaderArea"
        anchors.left: parent.left
        anchors.right: count.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        enabled: root.isSelectionEnabled
        onClicked: root.tapped()
    }
    FlagCircle {
        id: flag

        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        countryCode: root.countryCode
    }
    Text {
        objectName: "countryHeaderTitle"
        anchors.left: flag.right
        anchors.leftMargin: 8
        anchors.right: count.left
        anchors.rightMargin: 2
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignLeft
        maximumLineCount: 1
        font.pixelSize: 13
        font.letterSpacing: -0.43
        color: root.isSearchVariant ? Assets.colors.primaryLabel : Assets.colors.primaryText
    }
    Text {
        id: count

        objectName: "countryHeaderCount"
        anchors.right: ellipsis.left
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        text: root.cityCount
        textFormat: Text.PlainText
        font.pixelSize: 10
        color: Assets.colors.secondaryLabel

        // a handler, not a mouse area: no item more to walk
        TapHandler {
            onTapped: root.expandToggled()
        }
    }
    NoPressEffectButtonStyle {
        id: ellipsis

        objectName: "countryHeaderEllipsis"
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        // the symbol is the button's content, in 22 by 28 points
        implicitWidth: 22
        implicitHeight: 28
        horizontalPadding: 3
        verticalPadding: 6
        contentItem: SymbolImage {
            name: "ellipsis"
            color: Assets.colors.systemAccent
        }
        onClicked: root.expandToggled()
    }
}
