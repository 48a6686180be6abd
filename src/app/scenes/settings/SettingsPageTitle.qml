import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// A settings page's title and subtitle, keeping 65 free on the trailing side.
ColumnLayout {
    id: root

    required property string title
    required property string subtitle

    Layout.fillWidth: true
    Layout.rightMargin: 65
    spacing: 10

    Text {
        Layout.fillWidth: true
        text: root.title
        color: Assets.colors.primaryText
        font.family: Fonts.family
        font.weight: Font.Medium
        font.pixelSize: 21
        horizontalAlignment: Text.AlignLeft
    }
    Text {
        Layout.fillWidth: true
        text: root.subtitle
        color: Assets.colors.secondaryText
        font.pixelSize: 13
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignLeft
    }
}
