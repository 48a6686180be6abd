pragma ComponentBehavior: Bound
import QtQuick
import RouterModifier

// A screen under its router: the host attaches the presenters, and the sheets and the
// alert are drawn here. The screen's content goes inside as children.
RouterHost {
    id: host

    readonly property bool sheetShown: host.sheetModifier !== null && host.sheetModifier.isPresented
    property bool sheetMade: false
    readonly property bool coverShown: host.fullScreenCoverModifier !== null
                                       && host.fullScreenCoverModifier.isPresented
    property bool coverMade: false
    readonly property bool alertShown: host.alertModifier !== null && host.alertModifier.isPresented
    property bool alertMade: false

    onSheetShownChanged: if (host.sheetShown) host.sheetMade = true
    onCoverShownChanged: if (host.coverShown) host.coverMade = true
    onAlertShownChanged: if (host.alertShown) host.alertMade = true

    // each made at its first presentation and kept, so that its closing runs to its end; made
    // ahead, every screen's sheets and dialog held up the window's first frame
    Loader {
        id: sheetLoader

        active: host.sheetMade || host.sheetShown
        source: "RouterSheetHolder.qml"
    }
    Binding {
        target: sheetLoader.item
        property: "modifier"
        value: host.sheetModifier
        when: sheetLoader.item !== null
    }
    Loader {
        id: coverLoader

        active: host.coverMade || host.coverShown
        source: "RouterSheetHolder.qml"
    }
    Binding {
        target: coverLoader.item
        property: "modifier"
        value: host.fullScreenCoverModifier
        when: coverLoader.item !== null
    }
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
