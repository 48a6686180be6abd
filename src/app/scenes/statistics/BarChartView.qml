pragma ComponentBehavior: Bound
import QtQuick
import Varnhold
import Varnhold.Resources

// The seven-day chart: an hour axis, one slot per day sized by the chart's geometry, and the day
// names under the bars. Each time it comes on screen it says so.
Item {
    id: root

    // StatisticsDayConnectionInfo values, in calendar order
    required property var bars
    required property real availableWidth
    // whether the screen holding the chart is on screen
    required property bool shown

    property bool wasShown: false

    signal appeared()

    // once per showing, whichever of creation and the change comes first
    function follow() {
        if (root.shown === root.wasShown)
            return
        root.wasShown = root.shown
        if (root.shown)
            root.appeared()
    }

    implicitHeight: 16 + card.height + 16

    onShownChanged: root.follow()
    Component.onCompleted: root.follow()

    Rectangle {
        id: card

        y: 16
        width: parent.width
        height: 130 + 32
        radius: 5
        color: Assets.colors.mBGFT2

        Item {
            id: chart

            readonly property chartLayoutMetrics metrics: StatisticsGeometry.chartLayout(chart.width, root.availableWidth)
            readonly property bool shortNames: StatisticsGeometry.shortDayNames(root.availableWidth)

            anchors.fill: parent
            anchors.margins: 16

            Column {
                width: parent.width
                spacing: 10

                Row {
                    objectName: "chartBars"
                    height: 112

                    Item {
                        width: 24
                        height: 112

                        Text {
                            anchors.top: parent.top
                            text: "24h"
                            color: Qt.alpha(Assets.colors.secondaryText, 0.6)
                            font.family: Fonts.family
                            font.pixelSize: 11
                        }
                        Text {
                            anchors.bottom: parent.bottom
                            text: "0h"
                            color: Qt.alpha(Assets.colors.secondaryText, 0.6)
                            font.family: Fonts.family
                            font.pixelSize: 11
                        }
                    }
                    Item {
                        width: chart.metrics.labelToColumnSpacing
                        height: 1
                    }
                    Repeater {
                        model: root.bars

                        Item {
                            required property var modelData
                            required property int index

                            objectName: "barSlot" + index
                            width: chart.metrics.slotWidth
                            height: 112

                            BarColumnView {
                                anchors.horizontalCenter: parent.horizontalCenter
                                hours: parent.modelData.hours
                                columnWidth: chart.metrics.barWidth
                                columnHeight: 112
                            }
                        }
                    }
                    Item {
                        width: 16
                        height: 1
                    }
                }
                Row {
                    Item {
                        width: 24 + chart.metrics.labelToColumnSpacing
                        height: 1
                    }
                    Repeater {
                        model: root.bars

                        Text {
                            required property var modelData
                            required property int index

                            objectName: "dayLabel" + index
                            width: chart.metrics.slotWidth
                            horizontalAlignment: Text.AlignHCenter
                            text: chart.shortNames ? modelData.shortDay : modelData.day
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 9
                            color: Qt.alpha(Assets.colors.secondaryText, 0.6)
                            font.family: Fonts.family
                            font.pixelSize: 11
                        }
                    }
                }
            }
        }

        HairlineBorder {
            radius: parent.radius
        }
    }
}
