import QtQuick
import QtQuick.Window as Display
import Varnhold.Resources

// A 0.5 pt separator drawn one device pixel thick: the software renderer drops a line thinner
// than a pixel, and half a point would leave everything after it half a pixel off the grid.
// Horizontal unless `vertical`; the other extent is the user's to set.
Rectangle {
    property bool vertical: false
    readonly property real thickness: 1 / Display.Screen.devicePixelRatio

    implicitWidth: vertical ? thickness : 0
    implicitHeight: vertical ? 0 : thickness
    color: Assets.colors.separators
}
