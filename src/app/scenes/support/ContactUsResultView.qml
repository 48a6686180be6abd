pragma ComponentBehavior: Bound
import QtQuick
import Varnhold
import Varnhold.Resources

// The last screen of a support flow: picture, texts by flow and the finish button. No back header.
Screen {
    id: root

    required property ContactUsResultViewModel viewModel

    onAppeared: root.viewModel.followNavigationOf(root)

    Rectangle {
        anchors.fill: parent
        color: Assets.colors.background

        Column {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -8
            width: Math.min(parent.width - 32, 520)
            spacing: 24

            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 128
                height: 120
                fillMode: Image.PreserveAspectFit
                source: Assets.images.done
                sourceSize.width: 128
                sourceSize.height: 120
            }
            Column {
                width: parent.width
                spacing: 16

                Column {
                    width: parent.width
                    spacing: 10

                    Text {
                        objectName: "resultTitle"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: root.viewModel.title
                        color: Assets.colors.primaryText
                        font.pixelSize: 22
                        font.weight: Font.DemiBold
                    }
                    Text {
                        objectName: "resultDescription"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: root.viewModel.resultDescription
                        color: Assets.colors.secondaryText
                        font.pixelSize: 15
                    }
                }
                NoPressEffectButtonStyle {
                    objectName: "finishButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    onClicked: root.viewModel.handleFinishButtonDidTap()

                    contentItem: Rectangle {
                        implicitWidth: 328
                        implicitHeight: 44
                        radius: 8
                        color: Assets.colors.mainBlue

                        Text {
                            anchors.centerIn: parent
                            text: root.viewModel.buttonTitle
                            color: Assets.colors.onAccent
                            font.family: Fonts.family
                            font.pixelSize: 13
                            font.weight: Font.Medium
                        }
                    }
                }
            }
        }
    }
}
