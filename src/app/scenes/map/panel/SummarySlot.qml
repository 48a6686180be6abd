import QtQuick

// One of the rows above the main button. It comes in from the top edge with a fade and leaves the
// same way; only the row shown carries its name and takes the pointer, so a row on its way out is
// no longer found or clicked. Nothing moves at rest.
Item {
    id: root

    required property string name
    required property bool shown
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
        NumberAnimation { duration: 250; easing.type: Easing.InOutQuad }
    }
    Behavior on slide {
        NumberAnimation { duration: 250; easing.type: Easing.InOutQuad }
    }
}
