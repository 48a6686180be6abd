import QtQuick
import Varnhold
import Varnhold.Resources

// A 36 pt rounded tile with a symbol at its point size, as every statistics row leads with.
Item {
    id: root

    required property string symbol
    required property int symbolSize

    implicitWidth: 36
    implicitHeight: 36

    Rectangle {
        anchors.fill: parent
        radius: 5
        color: Assets.colors.statisticsTile

        HairlineBorder {
            radius: parent.radius
        }
    }
    SymbolImage {
        anchors.centerIn: parent
        width: root.symbolSize
        height: root.symbolSize
        name: root.symbol
        color: Assets.colors.primaryText
    }
}
