pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Varnhold
import Varnhold.Resources

// The token tool's place in the map screen until the tool exists.
Item {
    id: root

    required property TokenToolStubViewModel viewModel

    objectName: "tokenToolStub"
    implicitWidth: 360
    implicitHeight: 160

    Rectangle {
        anchors.fill: parent
        color: Assets.colors.popupBackground
    }
    Text {
        anchors.centerIn: parent
        text: Texts.token_debug
        textFormat: Text.PlainText
        font.pixelSize: 15
        font.weight: Font.Medium
        color: Assets.colors.primaryText
    }
    Button {
        objectName: "tokenToolClose"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        text: Texts.ok
        onClicked: root.viewModel.close(root)
    }
}
