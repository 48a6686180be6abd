import QtQuick
import Varnhold
import Varnhold.Resources

// The leading icon of a picker row: the bolt of the fastest server, a city's building, or the
// country's flag in a circle.
Item {
    id: root

    required property int kind
    required property string countryCode

    implicitWidth: root.kind === ServerPickerRowKind.Fastest ? 18 : 30
    implicitHeight: root.implicitWidth

    SymbolImage {
        anchors.centerIn: parent
        visible: root.kind === ServerPickerRowKind.Fastest
        width: 12
        height: 17
        name: "bolt.fill"
        color: Assets.colors.systemOrange
    }
    Rectangle {
        anchors.fill: parent
        visible: root.kind === ServerPickerRowKind.City
        radius: 15
        color: Assets.colors.separator

        SymbolImage {
            anchors.centerIn: parent
            width: 13
            height: 13
            name: "building.2"
            color: Assets.colors.primaryLabel
        }

        HairlineBorder {
            radius: parent.radius
            lineColor: Assets.colors.separator
        }
    }
    FlagCircle {
        id: flag

        visible: root.kind === ServerPickerRowKind.SingleServer || root.kind === ServerPickerRowKind.Country
        countryCode: flag.visible ? root.countryCode : ""
    }
}
