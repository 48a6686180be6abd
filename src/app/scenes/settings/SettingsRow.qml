import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// One row of a settings card: icon tile, title (and description), the control at the end, and
// a hairline below unless it is the last. With a description the row aligns at the top.
Item {
    id: root

    required property string symbol
    required property color tileColor
    required property color symbolColor
    required property string title
    property string description: ""
    property bool showSeparator: true
    // the control at the row's end: the row's one child
    default property alias trailing: control.data
    // the auto-connect page's rows are a fixed 56 high
    property real fixedHeight: 0

    readonly property bool hasDescription: root.description.length > 0
    readonly property real bodyHeight: root.fixedHeight > 0
                                       ? root.fixedHeight
                                       : Math.max(36 + (root.hasDescription ? 2 : 0), texts.implicitHeight,
                                                  control.height) + 20

    Layout.fillWidth: true
    implicitHeight: root.bodyHeight + (root.showSeparator ? separator.thickness : 0)

    SettingsIconTile {
        anchors.left: parent.left
        y: root.hasDescription ? 12 : (root.bodyHeight - height) / 2
        symbol: root.symbol
        fillColor: root.tileColor
        tintColor: root.symbolColor
    }
    ColumnLayout {
        id: texts

        anchors.left: parent.left
        anchors.leftMargin: 36 + 8
        anchors.right: control.left
        anchors.rightMargin: 8
        y: root.hasDescription ? 10 : (root.bodyHeight - height) / 2
        spacing: root.hasDescription ? 4 : 0

        Text {
            Layout.fillWidth: true
            text: root.title
            color: Assets.colors.primaryText
            font.pixelSize: 15
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.WordWrap
        }
        Text {
            Layout.fillWidth: true
            visible: root.hasDescription
            text: root.description
            color: Assets.colors.secondaryText
            font.pixelSize: 13
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.WordWrap
        }
    }
    Item {
        id: control

        readonly property Item item: control.children.length > 0 ? control.children[0] : null

        anchors.right: parent.right
        y: root.hasDescription ? 10 : (root.bodyHeight - height) / 2
        width: control.item ? control.item.implicitWidth : 0
        height: control.item ? control.item.implicitHeight : 0
    }
    Hairline {
        id: separator

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: root.showSeparator
    }
}
