pragma ComponentBehavior: Bound
import QtQuick

// Placed inside a scrolling list's content: stops the nearest enclosing Flickable at its bounds,
// once it is found; outside one it changes nothing and looks again when moved.
Item {
    id: root

    property bool hasApplied: false

    function apply() {
        if (root.hasApplied)
            return
        for (let ancestor = root.parent; ancestor; ancestor = ancestor.parent) {
            if (ancestor instanceof Flickable) {
                ancestor.boundsBehavior = Flickable.StopAtBounds
                root.hasApplied = true
                return
            }
        }
    }

    // a turn after it is placed, when the enclosing items are in place
    Timer {
        id: nextTurn

        interval: 0
        onTriggered: root.apply()
    }

    Component.onCompleted: nextTurn.restart()
    onParentChanged: nextTurn.restart()
}
