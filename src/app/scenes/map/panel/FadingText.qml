import QtQuick
import Varnhold

// One line of plain text whose eased change fades the old text out while the new one fades in;
// any other change shows at once.
Item {
    id: root

    property string text
    // the milliseconds of the change under way, 0 for at once
    property int animation: 0
    property alias font: current.font
    property alias color: current.color
    property alias horizontalAlignment: current.horizontalAlignment
    // the text before the latest change, what fades out
    property string previousText

    implicitWidth: current.implicitWidth
    implicitHeight: current.implicitHeight

    Component.onCompleted: root.previousText = root.text
    onTextChanged: {
        fade.follow(root.animation)
        leaving.text = root.previousText
        root.previousText = root.text
    }

    CrossFade {
        id: fade
    }
    Text {
        id: current

        width: root.width
        text: root.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
        opacity: fade.progress
    }
    Text {
        id: leaving

        width: root.width
        visible: fade.progress < 1
        opacity: 1 - fade.progress
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: current.font
        color: current.color
        horizontalAlignment: current.horizontalAlignment
    }
}
