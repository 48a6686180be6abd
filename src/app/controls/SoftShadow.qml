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

    anchors.fill: root.shape
    anchors.leftMargin: -root.spread
    anchors.rightMargin: -root.spread
    anchors.topMargin: -root.spread + root.offsetY
    anchors.bottomMargin: -root.spread - root.offsetY
    source: Qt.resolvedUrl("SoftShadow.png")
    border.left: 60
    border.right: 60
    border.top: 60
    border.bottom: 60
    opacity: 0.3
}
