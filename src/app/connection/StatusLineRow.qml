pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Varnhold

// One status line: its text, a semibold name after it and the selectable IP pair, in the
// line's text colour on its background.
Rectangle {
    id: root

    required property statusLine line
    // between the text and the name
    property real nameSpacing: 1.5
    // the least width the shown text (or IP pair) takes, leading-aligned
    property real minimumTextWidth: 0

    objectName: "statusLine"
    implicitHeight: row.implicitHeight + 12
    color: root.line.background

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.leftMargin: 13
        anchors.rightMargin: 13
        anchors.topMargin: 6
        anchors.bottomMargin: 6
        spacing: 4

        RowLayout {
            objectName: "statusTextGroup"
            Layout.fillWidth: false
            Layout.minimumWidth: root.minimumTextWidth
            spacing: root.nameSpacing
            visible: root.line.text.length > 0

            Text {
                objectName: "statusText"
                text: root.line.text
                color: root.line.foreground
                font.pixelSize: 12
            }
            // the name and the IP pair are made only while there: empty, they still loaded their fonts
            Repeater {
                model: root.line.server.length > 0 ? 1 : 0

                delegate: Text {
                    objectName: "statusServer"
                    text: root.line.server
                    color: root.line.foreground
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                }
            }
            // what the least width adds goes after the text
            Item {
                visible: root.minimumTextWidth > 0
                Layout.fillWidth: true
            }
        }
        Repeater {
            model: root.line.ip.length > 0 ? 1 : 0

            delegate: RowLayout {
                objectName: "statusIPGroup"
                Layout.fillWidth: false
                Layout.minimumWidth: root.minimumTextWidth
                spacing: 2

                SelectableText {
                    objectName: "statusIPLabel"
                    text: root.line.ipLabel
                    color: root.line.foreground
                }
                SelectableText {
                    objectName: "statusIP"
                    text: root.line.ip
                    color: root.line.foreground
                    font.weight: Font.DemiBold
                }
                Item {
                    visible: root.minimumTextWidth > 0
                    Layout.fillWidth: true
                }
            }
        }
        Item {
            Layout.fillWidth: true
        }
    }

    component SelectableText: TextEdit {
        readOnly: true
        selectByMouse: true
        font.pixelSize: 12
    }
}
