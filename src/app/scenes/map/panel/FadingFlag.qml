import QtQuick
import Varnhold

// A location's flag whose eased change fades the old flag out while the new one fades in; any
// other change shows at once.
Item {
    id: root

    property string countryCode
    property real diameter: 30
    // the milliseconds of the change under way, 0 for at once
    property int animation: 0
    // the flag before the latest change, what fades out
    property string previousCode

    implicitWidth: root.diameter
    implicitHeight: root.diameter

    Component.onCompleted: root.previousCode = root.countryCode
    onCountryCodeChanged: {
        fade.follow(root.animation)
        leaving.countryCode = root.previousCode
        root.previousCode = root.countryCode
    }

    CrossFade {
        id: fade
    }
    FlagCircle {
        anchors.fill: parent
        diameter: root.diameter
        countryCode: root.countryCode
        opacity: fade.progress
    }
    FlagCircle {
        id: leaving

        anchors.fill: parent
        diameter: root.diameter
        visible: fade.progress < 1
        opacity: 1 - fade.progress
    }
}
