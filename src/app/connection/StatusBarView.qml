import QtQuick
import Varnhold

// The main window's status line: "Connected to" and the server while connected, the IP while
// connected or paused.
StatusLineRow {
    id: root

    required property ConnectionStatusManager connectionStatus

    objectName: "statusBar"
    line: root.connectionStatus.windowLine
}
