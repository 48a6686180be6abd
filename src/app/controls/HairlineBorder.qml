import QtQuick
import QtQuick.Window as Display
import Varnhold.Resources

// An outline of `lineWidth` points over the parent's bounds, at least one device pixel wide and
// then at that share of its strength: the software renderer drops the right and bottom edges of
// a border thinner than a pixel.
Rectangle {
    property real lineWidth: 0.5
    property color lineColor: Assets.colors.separators
    readonly property real pixel: 1 / Display.Screen.devicePixelRatio

    anchors.fill: parent
    color: "transparent"
    border.width: Math.max(lineWidth, pixel)
    border.color: Qt.rgba(lineColor.r, lineColor.g, lineColor.b, lineColor.a * Math.min(1, lineWidth / pixel))
}
