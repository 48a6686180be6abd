import QtQuick

// A soft shadow under a rounded shape (radius 20, falling 10 down): a pre-blurred nine-slice
// image, since the software scene graph of offscreen runs, VMs and remote X draws no shader
// effects. Declare it before its shape, as the shape's sibling.
BorderImage {
    id: root

    required property Item shape
    property real offsetY: 10

    // the blur reaches this far beyond the shape; the image is made by assets/shadow
    readonly property real spread: 30
    // the image's corner and edge slices: the blur beyond the shape and where it dies out inside
    readonly property int slice: 60

    anchors.fill: root.shape
    anchors.leftMargin: -root.spread
    anchors.rightMargin: -root.spread
    anchors.topMargin: -root.spread + root.offsetY
    anchors.bottomMargin: -root.spread - root.offsetY
    source: Qt.resolvedUrl("SoftShadow.png")
    // Slices meet at most in the middle: where they would overlap, OpenGL squeezes the far one and
    // the software renderer cuts it. What a short shape's slices lose lies under the shape.
    border.left: Math.min(root.slice, Math.floor(root.width / 2))
    border.right: Math.min(root.slice, Math.floor(root.width / 2))
    border.top: Math.min(root.slice, Math.floor(root.height / 2))
    border.bottom: Math.min(root.slice, Math.floor(root.height / 2))
    opacity: 0.3
}
