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

    contentItem: Item {
        id: slot

        readonly property Item screen: sheet.modifier ? sheet.modifier.screenContent : null

        implicitWidth: screen ? screen.implicitWidth : 0
        implicitHeight: screen ? screen.implicitHeight : 0
        onScreenChanged: {
            if (!screen)
                return
            screen.parent = slot
            screen.anchors.fill = slot
        }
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
}
