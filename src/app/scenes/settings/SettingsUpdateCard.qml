import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// The application's version with the "up to date" badge, or the button that installs the update.
SettingsCardChrome {
    id: root

    required property SettingsViewModel viewModel

    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 10
            spacing: 8

            Rectangle {
                Layout.preferredWidth: 36
                Layout.preferredHeight: 36
                radius: 8
                color: Assets.colors.updateIconTile

                Image {
                    anchors.centerIn: parent
                    width: 22
                    height: 22
                    source: Assets.images.logApp
                    asynchronous: true  // made at start with the settings tab, out of sight
                    sourceSize.width: 22
                    sourceSize.height: 22
                    fillMode: Image.PreserveAspectFit
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                Text {
                    objectName: "versionTitle"
                    text: root.viewModel.versionTitle
                    color: Assets.colors.primaryText
                    font.pixelSize: 15
                }
                Rectangle {
                    objectName: "upToDateBadge"
                    visible: !root.viewModel.state.updateAvailable
                    implicitWidth: badge.implicitWidth + 16
                    implicitHeight: badge.implicitHeight + 8
                    radius: 4
                    color: Qt.alpha(Assets.colors.systemBlue, 0.15)

                    Text {
                        id: badge

                        anchors.centerIn: parent
                        text: Texts.up_to_date
                        color: Assets.colors.mainBlue
                        font.pixelSize: 11
                        font.weight: Font.Medium
                    }
                }
                Item {
                    Layout.fillWidth: true
                }
            }
            NoPressEffectButtonStyle {
                objectName: "upgradeButton"
                visible: root.viewModel.state.updateAvailable
                implicitWidth: 104
                implicitHeight: 36
                onClicked: root.viewModel.dispatchAction(SettingsViewModel.TapUpdateButton)

                contentItem: Rectangle {
                    radius: 5
                    color: Assets.colors.mainBlue

                    Text {
                        anchors.centerIn: parent
                        text: Texts.upgrade_now
                        color: Assets.colors.onAccent
                        font.pixelSize: 13
                    }
                }
            }
        }
        Hairline {
            Layout.fillWidth: true
            Layout.leftMargin: 10
            Layout.rightMargin: 10
        }
        Text {
            Layout.fillWidth: true
            Layout.margins: 10
            text: Texts.update_description
            color: Assets.colors.secondaryText
            font.pixelSize: 13
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignLeft
        }
    }
}
