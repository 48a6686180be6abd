import QtQuick
import QtQuick.Window as Display
import Varnhold.Resources

// An outline of `lineWidth` points over the parent's bounds, on a whole number of device pixels: the
// software renderer drops a border thinner than a pixel, draws one that ends part way into a pixel
// to the whole pixel, and drops the right and bottom edges of one whose box ends part way into a
// pixel. A line thinner than a pixel is drawn one pixel wide at full strength; a wider one spreads
// over the whole pixels it reaches, lighter by as much, so that it shows as heavy as it is.
Rectangle {
    property real lineWidth: 0.5
    property color lineColor: Assets.colors.separators
    readonly property real pixel: 1 / Display.Screen.devicePixelRatio
    readonly property real devicePixels: Math.max(lineWidth / pixel, 1)
    readonly property int wholePixels: Math.ceil(devicePixels - 0.001)

    width: Math.round(parent.width / pixel) * pixel
    height: Math.round(parent.height / pixel) * pixel
    color: "transparent"
    border.width: wholePixels * pixel
    border.color: Qt.alpha(lineColor, lineColor.a * devicePixels / wholePixels)
}
