import QtQuick
import RouterModifier

// A sheet in an item of the screen, through which its popup finds its window.
Item {
    property alias modifier: sheet.modifier

    RouterSheet {
        id: sheet
    }
}
