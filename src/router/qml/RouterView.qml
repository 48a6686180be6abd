import QtQuick
import RouterModifier

// A screen under its router: the host attaches the presenters, and the sheets and the
// alert are drawn here. The screen's content goes inside as children.
RouterHost {
    id: host

    RouterSheet {
        modifier: host.sheetModifier
    }
    RouterSheet {
        modifier: host.fullScreenCoverModifier
    }
    RouterAlert {
        modifier: host.alertModifier
    }
}
