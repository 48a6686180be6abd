import QtQuick
import Varnhold.Resources

// One event of the diagnostic panel: its times, its pictogram, its message (wrapping, so a
// long one makes the row taller) and its duration when it has one, on its type's colour.
// Anchors rather than layouts: rows are made and reused on every recorded event.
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

    implicitHeight: Math.max(times.implicitHeight, pictogram.implicitHeight, texts.implicitHeight) + 16
    radius: 8
    color: root.background

    Column {
        id: times

        anchors.left: parent.left
        anchors.top: parent.top
        anchors.leftMargin: 12
        anchors.topMargin: 8
        width: 70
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
        id: pictogram

        anchors.left: times.right
        anchors.top: parent.top
        anchors.leftMargin: 12
        anchors.topMargin: 8
        width: 20
        horizontalAlignment: Text.AlignHCenter
        text: root.icon
        font.pixelSize: 14
    }
    Column {
        id: texts

        anchors.left: pictogram.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 8
        spacing: 4

        Text {
            width: parent.width
            text: root.message
            color: Assets.colors.debugPanelText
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
