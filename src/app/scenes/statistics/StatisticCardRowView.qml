import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// One card as a 68 pt row: its leading view (status icon with its dot, flag, or tile), title and
// value (the copyable address on the IP card), and the state badge at the top trailing corner.
// A missing card keeps the row's height and draws nothing.
Item {
    id: root

    required property statisticCardRow row
    // the wide boxes' colours, and values that shrink before they truncate
    property bool wide: false

    signal copy(string ip)

    implicitHeight: 68

    RowLayout {
        anchors.fill: parent
        anchors.margins: 16
        visible: root.row.present
        spacing: 10

        Item {
            objectName: "leadingView"
            Layout.preferredWidth: 36
            Layout.preferredHeight: 36

            StatisticsIconTile {
                anchors.fill: parent
                visible: !root.row.isCountryCard
                symbol: root.row.symbol
                symbolSize: root.row.symbolSize
            }
            Rectangle {
                objectName: "statusDot"
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.topMargin: -2
                anchors.rightMargin: -2
                visible: root.row.isStatusCard
                width: 8
                height: 8
                radius: 4
                color: Assets.colors[root.row.statusRole]
            }
            Rectangle {
                anchors.fill: parent
                visible: root.row.isCountryCard
                radius: 5
                color: Assets.colors.statisticsTile

                RoundedImage {
                    id: flag

                    objectName: "countryFlag"
                    anchors.centerIn: parent
                    visible: flag.ready
                    width: 24
                    height: 24
                    radius: 6
                    source: root.row.flagSource
                }
                SymbolImage {
                    objectName: "countryGlobe"
                    anchors.centerIn: parent
                    visible: !flag.ready
                    width: 19
                    height: 19
                    name: "globe.americas"
                    color: Assets.colors.primaryText
                }

                HairlineBorder {
                    radius: parent.radius
                }
            }
        }
        Column {
            Layout.fillWidth: true
            spacing: 2

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                text: root.row.title
                elide: Text.ElideRight
                color: root.wide ? Assets.colors.wideStatisticLabel : Assets.colors.secondaryText
                font.family: Fonts.family
                font.pixelSize: 11
            }
            Item {
                width: parent.width
                height: 22
                visible: root.row.isIPCard

                // the row pads its text by 6: pulled back so the address lines up with the title
                IPAddressCopyableRow {
                    objectName: root.objectName + "-ip"
                    anchors.left: parent.left
                    anchors.leftMargin: -6
                    width: Math.min(implicitWidth, parent.width + 6)
                    ip: root.row.isIPCard ? root.row.value : ""
                    showCopyButton: root.row.showCopyButton
                    onCopy: root.copy(root.row.value)
                }
            }
            Text {
                objectName: "cardValue"
                width: parent.width
                height: 22
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                visible: !root.row.isIPCard
                text: root.row.value
                elide: Text.ElideRight
                maximumLineCount: 1
                fontSizeMode: root.wide ? Text.HorizontalFit : Text.FixedSize
                minimumPixelSize: 13
                color: root.wide ? Assets.colors.wideStatisticValue : Assets.colors.app_text_base
                font.family: Fonts.family
                font.pixelSize: 15
            }
        }
    }
    Rectangle {
        objectName: "stateBadge"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 16
        anchors.rightMargin: 16
        visible: root.row.present && root.row.hasBadge
        width: badge.implicitWidth + 10
        height: 18
        radius: 5
        color: Assets.colors[root.row.statusRole]

        Text {
            id: badge

            anchors.centerIn: parent
            text: root.row.badgeTitle
            color: Assets.colors[root.row.badgeTextRole]
            font.family: Fonts.family
            font.pixelSize: 10
        }
    }
}
