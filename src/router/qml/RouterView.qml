pragma ComponentBehavior: Bound
import QtQuick
import RouterModifier

// A screen under its router: the host attaches the presenters, and the sheets and the
// alert are drawn here. The screen's content goes inside as children.
RouterHost {
    id: host

    readonly property bool alertShown: host.alertModifier !== null && host.alertModifier.isPresented
    property bool alertMade: false

    onAlertShownChanged: if (host.alertShown) host.alertMade = true

    RouterSheet {
        modifier: host.sheetModifier
    }
    RouterSheet {
        modifier: host.fullScreenCoverModifier
    }
    // made at its first presentation and kept, so that its closing runs to its end; made ahead,
    // every screen's dialog laid out its labels before the window's first frame
    Loader {
        id: alertLoader

        active: host.alertMade || host.alertShown
        source: "RouterAlertHolder.qml"
    }
    Binding {
        target: alertLoader.item
        property: "modifier"
        value: host.alertModifier
        when: alertLoader.item !== null
    }
}
