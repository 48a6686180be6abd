pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources
import RouterModifier

// The account deletion: the account's user name, what deleting means, cancel and delete. The
// dimmed delete button is the only sign of a request in flight.
Screen {
    id: root

    required property DeleteMyAccountViewModel viewModel

    onAppeared: root.viewModel.dispatchInput(DeleteMyAccountViewModel.OnAppear)

    Rectangle {
        anchors.fill: parent
        color: Assets.colors.background
    }
    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 16
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 0

        ContactUsFlowBackHeader {
            objectName: "deletionBack"
            title: Texts.delete_my_account
            onBack: RouterEnvironment.navigationController().pop()
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.bottomMargin: 16

            ColumnLayout {
                anchors.centerIn: parent
                width: Math.min(parent.width, 560)
                spacing: 24

                Image {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: 128
                    Layout.preferredHeight: 120
                    fillMode: Image.PreserveAspectFit
                    source: Assets.image("delete")
                    sourceSize.width: 128
                    sourceSize.height: 120
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 16

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 10

                        Text {
                            objectName: "deletionTitle"
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            textFormat: Text.StyledText
                            text: root.viewModel.output.title
                            color: Assets.colors.primaryText
                            font.family: Fonts.family
                            font.pixelSize: 24
                            font.weight: Font.DemiBold
                        }
                        Text {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.WordWrap
                            text: Texts.delete_account_2
                            color: Assets.colors.secondaryText
                            font.family: Fonts.family
                            font.pixelSize: 16
                        }
                    }
                    RowLayout {
                        Layout.alignment: Qt.AlignHCenter
                        spacing: 10

                        NoPressEffectButtonStyle {
                            objectName: "deletionCancel"
                            onClicked: RouterEnvironment.navigationController().pop()

                            contentItem: Rectangle {
                                implicitWidth: 152
                                implicitHeight: 44
                                radius: 5
                                color: Assets.colors.mBGFT

                                HairlineBorder {
                                    radius: 5
                                }

                                Text {
                                    anchors.centerIn: parent
                                    text: Texts.cancel
                                    color: Assets.colors.primaryText
                                    font.family: Fonts.family
                                    font.pixelSize: 13
                                    font.weight: Font.Medium
                                }
                            }
                        }
                        NoPressEffectButtonStyle {
                            objectName: "deletionConfirm"
                            enabled: !root.viewModel.output.isLoading
                            opacity: root.viewModel.output.isLoading ? 0.5 : 1.0
                            onClicked: root.viewModel.dispatchInput(DeleteMyAccountViewModel.DeleteAccountButtonTapped)

                            contentItem: Rectangle {
                                implicitWidth: 152
                                implicitHeight: 44
                                radius: 5
                                color: Assets.colors.errorFill

                                Text {
                                    anchors.centerIn: parent
                                    text: Texts.delete_account
                                    color: Assets.colors.errorText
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
    }
}
