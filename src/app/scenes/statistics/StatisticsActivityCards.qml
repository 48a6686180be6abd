pragma ComponentBehavior: Bound
import QtQuick
import Varnhold
import Varnhold.Resources

// The session and the week: current session over today and week over longest in two boxes when
// wide, else one list under "Current Session".
Item {
    id: root

    required property statisticsViewModelOutput output
    required property string usageTimeInterval
    required property real availableWidth
    readonly property bool wide: StatisticsGeometry.isWide(root.availableWidth)
    readonly property var activityRows: root.output.statisticsCardRows

    implicitHeight: 16 + (root.wide ? 136 : compact.height)

    // a change of layout glides; a new value alone keeps the height and shows at once
    Behavior on implicitHeight {
        NumberAnimation {
            duration: 300
            easing.type: Easing.InOutQuad
        }
    }

    Row {
        objectName: "activityCardsWide"
        y: 16
        width: parent.width
        visible: root.wide
        spacing: 8

        GroupedContainer {
            width: (parent.width - 8) / 2

            CompactActivityInfoCard {
                objectName: "currentSessionWide"
                width: parent.width
                icon: "hourglass.circle"
                title: Texts.current_session
                value: root.usageTimeInterval
                wide: true
            }
            StatisticCardRowView {
                width: parent.width
                row: root.output.statisticsCardRow(0)
                wide: true
            }
        }
        GroupedContainer {
            width: (parent.width - 8) / 2

            StatisticCardRowView {
                width: parent.width
                row: root.output.statisticsCardRow(1)
                wide: true
            }
            StatisticCardRowView {
                width: parent.width
                row: root.output.statisticsCardRow(2)
                wide: true
            }
        }
    }
    Rectangle {
        id: compact

        objectName: "activityCardsCompact"
        y: 16
        width: parent.width
        height: list.implicitHeight
        visible: !root.wide
        radius: 5
        color: Assets.colors.mBGFT2

        Column {
            id: list

            width: parent.width

            CompactActivityInfoCard {
                objectName: "currentSessionCompact"
                width: parent.width
                icon: "hourglass.circle"
                title: "Current Session"
                value: root.usageTimeInterval
            }
            Repeater {
                model: root.activityRows

                Column {
                    id: entry

                    required property statisticCardRow modelData
                    required property int index

                    width: list.width

                    Hairline {
                        width: parent.width
                    }
                    CompactActivityInfoCard {
                        objectName: "activityCompact" + entry.index
                        width: parent.width
                        icon: entry.modelData.symbol
                        title: entry.modelData.title
                        value: entry.modelData.value
                        valueColor: Assets.colors.app_text_base
                    }
                }
            }
        }

        HairlineBorder {
            radius: parent.radius
        }
    }
}
