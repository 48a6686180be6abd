import QtQuick
import Varnhold

// A row's 36-square icon tile: a symbol on a rounded fill, each in a colour of the palette.
Rectangle {
    id: root

    required property string symbol
    required property color fillColor
    required property color tintColor

    implicitWidth: 36
    implicitHeight: 36
    radius: 5
    color: root.fillColor

    SymbolImage {
        anchors.centerIn: parent
        width: 21
        height: 21
        name: root.symbol
        color: root.tintColor
    }
}
