import QtQuick
import QtQuick.Controls

// The baseline: the least a Qt Quick Controls application shows, at the main window's size.
ApplicationWindow {
    width: 768
    height: 689
    visible: true
    title: "Varnhold"

    Column {
        anchors.centerIn: parent
        spacing: 12

        Label {
            text: "Varnhold"
        }
        Button {
            text: "Connect"
        }
    }
}
