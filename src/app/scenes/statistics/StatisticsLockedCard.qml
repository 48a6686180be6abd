import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// What a signed-out user sees in place of the statistics: a key and the reason.
Rectangle {
    id: root

    implicitHeight: row.implicitHeight + 20
    radius: 5
    color: Assets.colors.mBGFT2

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

            SymbolImage {
                anchors.centerIn: parent
                width: 21
                height: 21
                name: "key.icloud"
                color: Assets.colors.iconBlue
            }

            HairlineBorder {
                radius: parent.radius
            }
        }
        Column {
            Layout.fillWidth: true
            spacing: 4

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                text: Texts.account
                color: Assets.colors.primaryText
                font.family: Fonts.family
                font.pixelSize: 11
            }
            Text {
                objectName: "lockedText"
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                text: "This content is available to authorized users only"
                wrapMode: Text.WordWrap
                color: Assets.colors.primaryText
                font.family: Fonts.family
                font.pixelSize: 15
            }
        }
    }

    HairlineBorder {
        radius: parent.radius
    }
}
