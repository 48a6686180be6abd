import QtQuick
import Varnhold
import Varnhold.Resources

// One day's column: a rounded track with the day's share of 24 hours filled from the bottom.
Rectangle {
    id: root

    required property real hours
    required property real columnWidth
    required property real columnHeight
    readonly property real fill: StatisticsGeometry.barFill(root.hours, root.columnHeight)

    width: root.columnWidth
    height: root.columnHeight
    radius: 4
    color: Assets.colors.background

    Rectangle {
        objectName: "barFill"
        anchors.bottom: parent.bottom
        visible: root.fill > 0
        width: root.columnWidth
        height: root.fill
        radius: 4
        color: Assets.colors.systemBlue
    }

    HairlineBorder {
        radius: parent.radius
        lineColor: Qt.alpha(Assets.colors.neutralFill, 0.12)
    }
}
