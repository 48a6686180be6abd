import QtQuick
import QtQuick.Layouts
import Varnhold.Resources

// A tab whose screen is not there yet.
Item {
    id: root

    required property string title
    required property url icon

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 12

        Image {
            Layout.alignment: Qt.AlignHCenter
            source: root.icon
            sourceSize.width: 72
            sourceSize.height: 72
            opacity: 0.35
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            visible: text.length > 0
            text: root.title
            color: Assets.colors.secondaryText
            font.pixelSize: 18
        }
    }
}
