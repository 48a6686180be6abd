import QtQuick
import QtQuick.Controls
import RouterModifier

// A presented screen over the window; closing it in any way reports the screen to its router.
Popup {
    id: sheet

    property RouterSheetModifier modifier

    objectName: modifier ? modifier.objectName + "Sheet" : ""
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    padding: 0
    closePolicy: Popup.CloseOnEscape

    readonly property Item screen: modifier ? modifier.screenContent : null

    function place() {
        if (!screen || !contentItem)
            return
        screen.parent = contentItem
        screen.anchors.fill = contentItem
    }

    contentItem: Item {
        implicitWidth: sheet.screen ? sheet.screen.implicitWidth : 0
        implicitHeight: sheet.screen ? sheet.screen.implicitHeight : 0
    }
    onScreenChanged: place()
    Component.onCompleted: {
        place()
        if (sheet.modifier && sheet.modifier.isPresented)
            sheet.open()
    }

    Connections {
        target: sheet.modifier

        function onScreenTypeChanged() {
            if (sheet.modifier.isPresented)
                sheet.open()
            else
                sheet.close()
        }
    }

    onClosed: if (modifier && modifier.isPresented) modifier.isPresented = false
    // made for a presentation already under way
    onModifierChanged: if (sheet.modifier && sheet.modifier.isPresented) sheet.open()
}
