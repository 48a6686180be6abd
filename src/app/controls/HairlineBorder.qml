import QtQuick
import QtQuick.Window as Display
import Varnhold.Resources

// An outline of `lineWidth` points over the parent's bounds, never thinner than one device pixel,
// on a whole number of pixels: the software renderer drops a border thinner than a pixel, and
// the right and bottom edges of one whose box ends part way into a pixel.
Rectangle {
    property real lineWidth: 0.5
    property color lineColor: Assets.colors.separators
    readonly property real pixel: 1 / Display.Screen.devicePixelRatio

    width: Math.round(parent.width / pixel) * pixel
    height: Math.round(parent.height / pixel) * pixel
    color: "transparent"
    border.width: Math.max(lineWidth, pixel)
    border.color: lineColor
}
