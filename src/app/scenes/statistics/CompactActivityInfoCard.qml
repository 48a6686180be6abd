import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// A 68 pt row of given texts: a tile, a small title and a one-line value. The wide boxes' form
// takes their colours and shrinks a long value before it truncates.
Item {
    id: root

    required property string icon
    required property string title
    required property string value
    property bool wide: false
    property color valueColor: root.wide ? Assets.colors.wideStatisticValue : Assets.colors.primaryText

    implicitHeight: 68

    RowLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 10

        StatisticsIconTile {
            Layout.preferredWidth: 36
            Layout.preferredHeight: 36
            symbol: root.icon
            symbolSize: StatisticsGeometry.iconPointSize(root.icon)
        }
        Column {
            Layout.fillWidth: true
            spacing: 2

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                text: root.title
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                color: root.wide ? Assets.colors.wideStatisticLabel : Assets.colors.secondaryText
                font.family: Fonts.family
                font.pixelSize: 11
                font.letterSpacing: root.wide ? -0.08 : 0
            }
            Text {
                objectName: "activityValue"
                width: parent.width
                height: 22
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                text: root.value
                elide: Text.ElideRight
                maximumLineCount: 1
                fontSizeMode: root.wide ? Text.HorizontalFit : Text.FixedSize
                minimumPixelSize: 13
                color: root.valueColor
                font.family: Fonts.family
                font.pixelSize: 15
            }
        }
    }
}
