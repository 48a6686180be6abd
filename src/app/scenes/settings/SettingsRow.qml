import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// One row of a settings card: icon tile, title (and description), the control at the end, and
// a hairline below unless it is the last.
ColumnLayout {
    id: root

    required property string symbol
    required property var colors
    required property string title
    property string description: ""
    property bool showSeparator: true
    // the control at the row's end
    required property Component trailing
    // the auto-connect page's rows are a fixed 56 high
    property real fixedHeight: 0

    readonly property bool hasDescription: root.description.length > 0

    Layout.fillWidth: true
    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: root.fixedHeight > 0 ? 0 : 10
        Layout.bottomMargin: root.fixedHeight > 0 ? 0 : 10
        Layout.preferredHeight: root.fixedHeight > 0 ? root.fixedHeight : -1
        spacing: 8

        SettingsIconTile {
            Layout.alignment: root.hasDescription ? Qt.AlignTop : Qt.AlignVCenter
            Layout.topMargin: root.hasDescription ? 2 : 0
            symbol: root.symbol
            colors: root.colors
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: root.hasDescription ? Qt.AlignTop : Qt.AlignVCenter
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
        Loader {
            Layout.alignment: root.hasDescription ? Qt.AlignTop : Qt.AlignVCenter
            sourceComponent: root.trailing
        }
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 0.5
        visible: root.showSeparator
        color: Assets.colors.separators
    }
}
