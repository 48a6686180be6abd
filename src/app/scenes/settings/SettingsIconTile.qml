import QtQuick
import Varnhold
import Varnhold.Resources

// A row's 36-square icon tile: a symbol on a rounded fill, each with a light and a dark colour.
Rectangle {
    id: root

    required property string symbol
    // [light fill, dark fill, light tint, dark tint]
    required property var colors

    implicitWidth: 36
    implicitHeight: 36
    radius: 5
    color: Assets.dark ? root.colors[1] : root.colors[0]

    SymbolImage {
        anchors.centerIn: parent
        width: 21
        height: 21
        name: root.symbol
        color: Assets.dark ? root.colors[3] : root.colors[2]
    }
}
