import QtQuick
import Varnhold

// One report text editor whose text the harness owns, as a form owns it.
Item {
    id: root

    required property real frameHeight
    property string text: ""

    ReportTextEditor {
        objectName: "editor"
        x: 20
        y: 20
        width: 360
        frameHeight: root.frameHeight
        text: root.text
        placeholder: "Describe it"
        onEdited: edited => root.text = edited
    }
}
