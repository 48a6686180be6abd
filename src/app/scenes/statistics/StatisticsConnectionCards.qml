pragma ComponentBehavior: Bound
import QtQuick
import Varnhold
import Varnhold.Resources

// The live connection: status over address and country over protocol in two boxes when wide,
// else every card and the protocol in one list.
Item {
    id: root

    required property statisticsViewModelOutput output
    required property real availableWidth
    readonly property bool wide: StatisticsGeometry.isWide(root.availableWidth)

    signal copy(string ip)

    implicitHeight: 16 + (root.wide ? 136 : compact.height)

    // a change of layout glides; a new value alone keeps the height and shows at once
    Behavior on implicitHeight {
        NumberAnimation {
            duration: 300
            easing.type: Easing.InOutQuad
        }
    }

    Row {
        objectName: "connectionCardsWide"
        y: 16
        width: parent.width
        visible: root.wide
        spacing: 8

        GroupedContainer {
            width: (parent.width - 8) / 2

            StatisticCardRowView {
                objectName: "statusRowWide"
                width: parent.width
                row: root.output.statusRow
                wide: true
            }
            StatisticCardRowView {
                objectName: "ipRowWide"
                width: parent.width
                row: root.output.ipRow
                wide: true
                onCopy: ip => root.copy(ip)
            }
        }
        GroupedContainer {
            width: (parent.width - 8) / 2

            StatisticCardRowView {
                objectName: "countryRowWide"
                width: parent.width
                row: root.output.countryRow
                wide: true
            }
            CompactActivityInfoCard {
                objectName: "protocolRowWide"
                width: parent.width
                icon: "server.rack"
                title: Texts.protocol
                value: root.output.protocolName
                wide: true
            }
        }
    }
    Rectangle {
        id: compact

        objectName: "connectionCardsCompact"
        y: 16
        width: parent.width
        height: list.implicitHeight
        visible: !root.wide
        radius: 5
        color: Assets.colors.mBGFT2

        Column {
            id: list

            width: parent.width

            Repeater {
                model: root.output.cardRows

                Column {
                    id: entry

                    required property statisticCardRow modelData

                    width: list.width

                    StatisticCardRowView {
                        objectName: "compactCard-" + entry.modelData.symbol
                        width: parent.width
                        row: entry.modelData
                        onCopy: ip => root.copy(ip)
                    }
                    Hairline {
                        width: parent.width
                    }
                }
            }
            CompactActivityInfoCard {
                objectName: "protocolRowCompact"
                width: parent.width
                icon: "server.rack"
                title: Texts.protocol
                value: root.output.protocolName
            }
        }

        HairlineBorder {
            radius: parent.radius
        }
    }
}
