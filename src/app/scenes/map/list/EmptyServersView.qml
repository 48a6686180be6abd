import QtQuick
import Varnhold
import Varnhold.Resources

// What a section shows with nothing in it: a search that found nothing, or no servers at all.
Rectangle {
    id: root

    property string symbol
    property string title
    property string hint

    implicitWidth: 230
    implicitHeight: column.implicitHeight + 80
    radius: 8
    antialiasing: true
    color: Assets.colors.controlBackground

    Column {
        id: column

        anchors.centerIn: parent
        width: parent.width - 16
        spacing: 12

        SymbolImage {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 36
            height: 36
            name: root.symbol
            color: Assets.colors.secondaryLabel
        }
        Text {
            objectName: "emptyServersTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 14
            font.letterSpacing: -0.43
            color: Assets.colors.primaryText
        }
        Text {
            objectName: "emptyServersHint"
            visible: root.hint.length > 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.hint
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 12
            font.letterSpacing: -0.43
            color: Assets.colors.secondaryText
        }
    }
}
