import QtQuick
import RouterModifier

// The screen's alert in an item of the screen, through which a popup finds its window.
Item {
    property alias modifier: alert.modifier

    RouterAlert {
        id: alert
    }
}
