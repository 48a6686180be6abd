import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// The card that stands for content which needs an account: a key tile, "account" and a message.
Rectangle {
    id: root

    required property string message

    implicitHeight: row.implicitHeight + 20
    radius: 5
    color: Assets.colors.mBGFT2

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.margins: 10
        spacing: 12

        SettingsCardChrome {
            Layout.preferredWidth: 36
            Layout.preferredHeight: 36

            SymbolImage {
                objectName: "noticeKey"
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
                text: Texts.account
                color: Assets.colors.primaryText
                font.pixelSize: 11
                horizontalAlignment: Text.AlignLeft
            }
            Text {
                Layout.fillWidth: true
                text: root.message
                color: Assets.colors.primaryText
                font.pixelSize: 15
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignLeft
            }
        }
    }

    HairlineBorder {
        radius: parent.radius
    }
}
