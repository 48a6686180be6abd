import QtQuick
import Varnhold.Resources

// A 0.5 pt outline over the parent's bounds, drawn 1 px wide at half strength: the software
// renderer drops the right and bottom edges of a fractional border.
Rectangle {
    property real lineWidth: 0.5
    property color lineColor: Assets.colors.separators

    anchors.fill: parent
    color: "transparent"
    border.width: 1
    border.color: Qt.rgba(lineColor.r, lineColor.g, lineColor.b, lineColor.a * Math.min(1, lineWidth))
}
