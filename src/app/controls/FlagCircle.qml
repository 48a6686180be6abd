import QtQuick
import Varnhold
import Varnhold.Resources

// A country's flag in a circle with a hairline edge; a code without a flag leaves the circle
// empty with its edge drawn.
Item {
    id: root

    property string countryCode
    property real diameter: 30

    implicitWidth: root.diameter
    implicitHeight: root.diameter

    RoundImage {
        objectName: "flagImage"
        anchors.fill: parent
        source: Assets.flag(root.countryCode)
    }
    HairlineBorder {
        radius: root.width / 2
    }
}
