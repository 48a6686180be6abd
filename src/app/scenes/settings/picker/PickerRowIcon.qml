import QtQuick
import Varnhold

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
        color: SystemColors.orange
    }
    Rectangle {
        anchors.fill: parent
        visible: root.kind === ServerPickerRowKind.City
        radius: 15
        color: SystemColors.separator

        SymbolImage {
            anchors.centerIn: parent
            width: 13
            height: 13
            name: "building.2"
            color: SystemColors.primaryLabel
        }

        HairlineBorder {
            radius: parent.radius
            lineColor: SystemColors.separator
        }
    }
    FlagCircle {
        id: flag

        visible: root.kind === ServerPickerRowKind.SingleServer || root.kind === ServerPickerRowKind.Country
        countryCode: flag.visible ? root.countryCode : ""
    }
}
