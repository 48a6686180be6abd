pragma ComponentBehavior: Bound
import QtQuick
import RouterModifier

// A screen under its router: the host attaches the presenters, and the sheets and the
// alert are drawn here. The screen's content goes inside as children.
RouterHost {
    id: host

    // each made at its first presentation and kept; made ahead, every screen's sheets and dialog
    // held up the window's first frame
    PresentedOnce {
        presented: host.sheetModifier !== null && host.sheetModifier.isPresented
        modifier: host.sheetModifier
        source: "RouterSheetHolder.qml"
    }
    PresentedOnce {
        presented: host.fullScreenCoverModifier !== null && host.fullScreenCoverModifier.isPresented
        modifier: host.fullScreenCoverModifier
        source: "RouterSheetHolder.qml"
    }
    PresentedOnce {
        presented: host.alertModifier !== null && host.alertModifier.isPresented
        modifier: host.alertModifier
        source: "RouterAlertHolder.qml"
    }
}
