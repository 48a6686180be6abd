import QtQuick
import Varnhold
import Varnhold.Resources

// A country's flag in a circle with a hairline edge; a code without a flag leaves the circle
// empty with its edge drawn. One item that draws both: lists show many of them.
RoundImage {
    id: root

    property string countryCode
    property real diameter: 30

    objectName: "flagImage"
    implicitWidth: root.diameter
    implicitHeight: root.diameter
    source: Assets.flag(root.countryCode)
    edgeColor: Assets.colors.separators
}
