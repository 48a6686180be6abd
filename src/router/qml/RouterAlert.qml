pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import RouterModifier

// The screen's alert: its title (empty when it has none), its message and its buttons;
// any button closes it after its action.
Dialog {
    id: alert

    property RouterAlertModifier modifier

    objectName: "routerAlert"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    closePolicy: Popup.CloseOnEscape
    title: modifier ? modifier.titleText : ""
    width: Math.min(360, parent ? parent.width - 40 : 360)
    padding: 16
    // texts can come from a server: never read as markup
    header: Label {
        objectName: "routerAlertTitle"
        text: alert.title
        textFormat: Text.PlainText
        // the leading side, whatever script a server's text is in
        horizontalAlignment: Text.AlignLeft
        visible: alert.title.length > 0
        elide: Label.ElideRight
        font.bold: true
        padding: alert.padding
        bottomPadding: 0
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 16

        Label {
            objectName: "routerAlertMessage"
            Layout.fillWidth: true
            visible: alert.modifier !== null && alert.modifier.hasMessage
            text: alert.modifier ? alert.modifier.messageText : ""
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8

            Repeater {
                model: alert.modifier ? alert.modifier.actions : []

                delegate: Button {
                    required property var modelData
                    required property int index

                    objectName: "routerAlertButton"
                    text: modelData.text
                    highlighted: modelData.role !== "cancel"
                    onClicked: alert.modifier.triggerAction(index)
                }
            }
        }
    }

    Connections {
        target: alert.modifier

        function onScreenTypeChanged() {
            if (alert.modifier.isPresented)
                alert.open()
            else
                alert.close()
        }
    }

    onClosed: if (modifier && modifier.isPresented) modifier.isPresented = false
    // made for a presentation already under way
    onModifierChanged: if (alert.modifier && alert.modifier.isPresented) alert.open()
    Component.onCompleted: if (alert.modifier && alert.modifier.isPresented) alert.open()
}
