import QtQuick
import QtQuick.Window as Display
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// The way to the referral programme's page: badge, title and an outward arrow; no pressed look.
Rectangle {
    id: root

    signal tapped()

    implicitHeight: 50
    radius: 5
    color: "transparent"
    border.width: 1 / Display.Screen.devicePixelRatio  // a hairline, also on a 1x screen
    border.color: Assets.colors.separators

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: 8

        Rectangle {
            Layout.preferredWidth: 26
            Layout.preferredHeight: 26
            radius: 8
            color: Assets.colors.learnMoreTile

            SymbolImage {
                anchors.centerIn: parent
                width: 14
                height: 14
                name: "info.circle"
                color: Assets.colors.learnMoreIcon
            }
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignLeft
            text: Texts.learn_more_referrer
            color: Assets.colors.primaryText
            font.family: Fonts.family
            font.pixelSize: 15
            elide: Text.ElideRight
        }
        SymbolImage {
            Layout.preferredWidth: 18
            Layout.preferredHeight: 18
            name: "arrow.up.right.square"
            color: Assets.colors.primaryText
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.tapped()
    }
}
