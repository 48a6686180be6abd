pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// Shows `content` in a popup below this anchor, opened and closed by isPresented, with no
// transition. The popup is made once; its content is made anew for each presentation. A click
// outside closes it, and isPresented then turns false a turn later. The owner keeps its flag in
// step by aliasing it: `property alias listOpen: anchor.isPresented`.
Item {
    id: root

    property bool isPresented: false
    property Component content
    // the content of the presentation on screen
    property Item shownContent: null

    function follow() {
        if (!root.isPresented) {
            popover.close()
            return
        }
        // an anchor outside any window shows nothing until asked again
        if (!popover.opened && root.Window.window !== null)
            popover.open()
    }

    onIsPresentedChanged: root.follow()
    Component.onCompleted: root.follow()

    Timer {
        id: reset

        interval: 0
        onTriggered: root.isPresented = false
    }
    Popup {
        id: popover

        objectName: "instantPopover"
        x: (root.width - popover.width) / 2
        y: root.height
        width: Math.max(250, root.shownContent ? root.shownContent.implicitWidth : 0)
        height: Math.max(358, root.shownContent ? root.shownContent.implicitHeight : 0)
        padding: 0
        // popups stay inside their window here: one that does not fit below its anchor is shifted
        margins: 0
        enter: null
        exit: null
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        contentItem: Item {}
        // the content draws its own card: no frame of the style behind its rounded corners
        background: null

        // made in its own context (the owner's component may be bound to it), filling the popup
        onAboutToShow: {
            root.shownContent = root.content ? root.content.createObject(popover.contentItem) : null
            if (root.shownContent)
                root.shownContent.anchors.fill = popover.contentItem
        }
        onClosed: {
            if (root.shownContent)
                root.shownContent.destroy()
            root.shownContent = null
            reset.start()
        }
    }
}
