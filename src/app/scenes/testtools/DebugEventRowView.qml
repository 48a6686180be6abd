import QtQuick
import QtQuick.Layouts

// One event of the diagnostic panel: its times, its pictogram, its message (wrapping, so a
// long one makes the row taller) and its duration when it has one, on its type's colour.
Rectangle {
    id: root

    required property string wallClockTime
    required property string relativeTime
    required property string icon
    required property string message
    required property string duration
    required property color background
    required property color accentColor
    required property color durationColor

    implicitHeight: row.implicitHeight + 16
    radius: 8
    color: root.background

    RowLayout {
        id: row

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 8
        spacing: 12

        Column {
            Layout.preferredWidth: 70
            Layout.alignment: Qt.AlignTop
            spacing: 2

            Text {
                text: root.wallClockTime
                color: root.accentColor
                font.pixelSize: 9
                font.weight: Font.Medium
            }
            Text {
                text: root.relativeTime
                color: Qt.alpha(root.accentColor, 0.8)
                font.pixelSize: 9
                font.weight: Font.Medium
            }
        }
        Text {
            Layout.preferredWidth: 20
            Layout.alignment: Qt.AlignTop
            horizontalAlignment: Text.AlignHCenter
            text: root.icon
            font.pixelSize: 14
        }
        Column {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 4

            Text {
                width: parent.width
                text: root.message
                color: "white"
                font.pixelSize: 10
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            Text {
                width: parent.width
                visible: root.duration.length > 0
                horizontalAlignment: Text.AlignLeft
                text: root.duration
                color: root.durationColor
                font.pixelSize: 9
                font.bold: true
            }
        }
    }
}
