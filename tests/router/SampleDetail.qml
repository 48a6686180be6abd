import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import RouterModifier

// A presented screen that closes itself through its own router.
RouterView {
    id: detail

    required property QtObject viewModel
    required property string title
    required property string closeText

    objectName: "sampleDetail"
    implicitWidth: 380
    implicitHeight: 200

    Rectangle {
        anchors.fill: parent
        color: "#ffffff"
        border.color: "#c9d2de"
    }
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20

        Label {
            Layout.fillWidth: true
            text: detail.title
            font.pixelSize: 20
            font.bold: true
            wrapMode: Text.Wrap
        }
        Item {
            Layout.fillHeight: true
        }
        Button {
            objectName: "closeButton"
            Layout.alignment: Qt.AlignRight
            text: detail.closeText
            onClicked: detail.viewModel.close()
        }
    }
}
