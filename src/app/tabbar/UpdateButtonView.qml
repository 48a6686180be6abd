import QtQuick
import Varnhold
import Varnhold.Resources

// The wide blue button that offers a new version; drawn at half opacity and deaf while disabled.
NoPressEffectButtonStyle {
    id: root

    required property string updateVersion
    required property bool isDisabled

    signal update()

    objectName: "updateButton"
    implicitHeight: 40
    enabled: !root.isDisabled
    opacity: root.isDisabled ? 0.5 : 1
    onClicked: root.update()

    SoftShadow {
        shape: face
        offsetY: 0
        opacity: 0.1
    }
    Rectangle {
        id: face

        anchors.fill: parent
        radius: 8
        color: Assets.colors.mainBlue
        antialiasing: true

        Row {
            anchors.centerIn: parent
            spacing: 8

            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 15
                height: 15
                source: Qt.resolvedUrl("arrow.down.circle.fill.svg")
                sourceSize.width: 15
                sourceSize.height: 15
            }
            Text {
                objectName: "updateButtonText"
                anchors.verticalCenter: parent.verticalCenter
                text: Texts.update_to(root.updateVersion)
                color: Assets.colors.onAccent
                font.family: Fonts.family
                font.pixelSize: 13
                font.weight: Font.Medium
            }
        }
    }
}
