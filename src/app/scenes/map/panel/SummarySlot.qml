import QtQuick

// One of the rows above the main button. Under an eased change it comes in from the top edge with
// a fade and leaves the same way; any other change swaps the rows at once. Only the row shown
// carries its name and takes the pointer, so a row on its way out is no longer found or clicked.
// Nothing moves at rest.
Item {
    id: root

    required property string name
    required property bool shown
    // the milliseconds of the change under way, 0 for at once
    property int animation: 0
    // where the row rests: in place, or one row height above
    readonly property real offset: root.shown ? 0 : -root.height
    // the offset on its way there, what the row is drawn at
    property real slide: root.offset

    objectName: root.shown ? root.name : ""
    enabled: root.shown
    visible: root.shown || root.opacity > 0
    opacity: root.shown ? 1 : 0
    transform: Translate {
        y: root.slide
    }

    Behavior on opacity {
        enabled: root.animation > 0
        NumberAnimation { duration: root.animation; easing.type: Easing.InOutQuad }
    }
    Behavior on slide {
        enabled: root.animation > 0
        NumberAnimation { duration: root.animation; easing.type: Easing.InOutQuad }
    }
}
