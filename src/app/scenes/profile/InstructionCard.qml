import QtQuick
import QtQuick.Window as Display
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// One step of the referral programme: its symbol, title and description, never cut short.
Rectangle {
    id: root

    required property string icon
    required property string title
    required property string description

    implicitHeight: Math.ceil(column.implicitHeight) + 24
    radius: 5
    color: Assets.colors.background
    border.width: 1 / Display.Screen.devicePixelRatio  // a hairline, also on a 1x screen
    border.color: Assets.colors.separators

    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 0

        SymbolImage {
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32
            Layout.bottomMargin: 10
            name: root.icon
            color: Assets.colors.tolvaneBlueMain
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignLeft
            Layout.bottomMargin: 4
            text: root.title
            color: Assets.colors.primaryText
            font.family: Fonts.family
            font.weight: Font.Medium
            font.pixelSize: 15
            wrapMode: Text.Wrap
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignLeft
            text: root.description
            color: Assets.colors.secondaryText
            font.family: Fonts.family
            font.pixelSize: 13
            wrapMode: Text.Wrap
        }
    }
}
