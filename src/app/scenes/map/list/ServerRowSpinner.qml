import QtQuick
import QtQuick.Controls

// A row's connecting spinner in its 12-point frame, made only while the row shows one.
Item {
    property alias spinnerScale: spinner.scale

    implicitWidth: 12
    implicitHeight: 12

    BusyIndicator {
        id: spinner

        objectName: "serverRowSpinner"
        anchors.centerIn: parent
        // the desktop's regular spinner, which the row scales down
        width: 32
        height: 32
        running: true
    }
}
