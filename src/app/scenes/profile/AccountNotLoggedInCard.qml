import QtQuick
import QtQuick.Window as Display
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// The overview's card while nobody is signed in; it has no controls.
Rectangle {
    id: root

    implicitHeight: Math.ceil(row.implicitHeight) + 20
    radius: 5
    color: Assets.colors.mBGFT2
    border.width: 1 / Display.Screen.devicePixelRatio  // a hairline, also on a 1x screen
    border.color: Assets.colors.separators

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.margins: 10
        spacing: 12

        Rectangle {
            Layout.preferredWidth: 36
            Layout.preferredHeight: 36
            radius: 5
            color: Assets.colors.mBGFT
            border.width: 1 / Display.Screen.devicePixelRatio
            border.color: Assets.colors.separators

            SymbolImage {
                anchors.centerIn: parent
                width: 21
                height: 21
                name: "key.icloud"
                color: Assets.colors.iconBlue
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
                text: Texts.account
                color: Assets.colors.primaryText
                font.family: Fonts.family
                font.pixelSize: 11
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
                text: "This content is available to authorized users only"
                color: Assets.colors.primaryText
                font.family: Fonts.family
                font.pixelSize: 15
                wrapMode: Text.Wrap
            }
        }
    }
}
