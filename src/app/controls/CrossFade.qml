import QtQuick

// The progress of a cross-fade from an old look to a new one: 1 at rest. A change eased over some
// milliseconds runs it from 0; a change at once ends a fade under way.
QtObject {
    id: root

    property real progress: 1

    function follow(milliseconds: int) {
        if (milliseconds > 0) {
            fade.duration = milliseconds
            fade.restart()
        } else {
            fade.stop()
            root.progress = 1
        }
    }

    readonly property NumberAnimation fade: NumberAnimation {
        target: root
        property: "progress"
        from: 0
        to: 1
        easing.type: Easing.InOutQuad
    }
}
