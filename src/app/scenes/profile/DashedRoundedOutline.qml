import QtQuick
import QtQuick.Shapes

// A dashed rounded rectangle drawn inside the item: lines and quarter arcs. Dash lengths are in
// points, whatever the stroke width.
Shape {
    id: root

    property real radius: 8
    property real lineWidth: 1
    required property color lineColor
    property real dashOn: 6
    property real dashOff: 4
    readonly property real inset: root.lineWidth / 2
    readonly property real corner: Math.min(root.radius, (root.width - root.lineWidth) / 2,
                                            (root.height - root.lineWidth) / 2)

    ShapePath {
        strokeColor: root.lineColor
        strokeWidth: root.lineWidth
        fillColor: "transparent"
        strokeStyle: ShapePath.DashLine
        // the pattern counts in stroke widths
        dashPattern: [root.dashOn / root.lineWidth, root.dashOff / root.lineWidth]
        capStyle: ShapePath.FlatCap
        joinStyle: ShapePath.MiterJoin
        miterLimit: 10
        startX: root.inset + root.corner
        startY: root.inset

        PathLine {
            x: root.width - root.inset - root.corner
            y: root.inset
        }
        PathArc {
            x: root.width - root.inset
            y: root.inset + root.corner
            radiusX: root.corner
            radiusY: root.corner
        }
        PathLine {
            x: root.width - root.inset
            y: root.height - root.inset - root.corner
        }
        PathArc {
            x: root.width - root.inset - root.corner
            y: root.height - root.inset
            radiusX: root.corner
            radiusY: root.corner
        }
        PathLine {
            x: root.inset + root.corner
            y: root.height - root.inset
        }
        PathArc {
            x: root.inset
            y: root.height - root.inset - root.corner
            radiusX: root.corner
            radiusY: root.corner
        }
        PathLine {
            x: root.inset
            y: root.inset + root.corner
        }
        PathArc {
            x: root.inset + root.corner
            y: root.inset
            radiusX: root.corner
            radiusY: root.corner
        }
    }
}
