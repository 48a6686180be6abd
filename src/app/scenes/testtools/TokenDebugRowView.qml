import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// One row of the token tool: its symbol and title; the whole row, blank space included, takes
// the click. No hover or pressed look: a row can be tapped again while its action runs.
Item {
    id: root

    required property tokenDebugAction action

    signal tapped()

    implicitHeight: row.implicitHeight + 16

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        spacing: 12

        SymbolImage {
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            name: root.action.icon
            color: Assets.colors.primaryText
        }
        Text {
            Layout.fillWidth: true
            text: root.action.title
            color: Assets.colors.primaryText
            font.family: Fonts.family
            font.pixelSize: 14
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
        }
    }
    TapHandler {
        onTapped: root.tapped()
    }
}
