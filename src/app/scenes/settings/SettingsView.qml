pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// The settings tab: the selected page, a hairline, and the page list on the trailing side;
// signed out, a notice and the signed-out sidebar instead.
Screen {
    id: root

    required property SettingsViewModel viewModel

    objectName: "settingsScreen"
    onAppeared: root.viewModel.setShown(true)
    onDisappeared: root.viewModel.setShown(false)

    // under both columns, so no sliver of the window shows beside the hairline
    Rectangle {
        anchors.fill: parent
        color: Assets.colors.background
    }
    RowLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            color: Assets.colors.background

            Item {
                objectName: "settingsPage"
                anchors.fill: parent
                anchors.topMargin: 16
                anchors.leftMargin: 16
                anchors.rightMargin: 16

                SettingsGeneralView {
                    objectName: "generalPage"
                    anchors.fill: parent
                    visible: root.viewModel.state.isSignedIn && root.viewModel.state.selectedTab === 0
                    viewModel: root.viewModel
                }
                SettingsAutoConnectView {
                    objectName: "autoConnectPage"
                    anchors.fill: parent
                    visible: root.viewModel.state.isSignedIn && root.viewModel.state.selectedTab === 1
                    viewModel: root.viewModel
                }
                SettingsAppearanceView {
                    objectName: "appearancePage"
                    anchors.fill: parent
                    visible: root.viewModel.state.isSignedIn && root.viewModel.state.selectedTab === 2
                    viewModel: root.viewModel
                }
                ColumnLayout {
                    anchors.fill: parent
                    spacing: 16
                    visible: !root.viewModel.state.isSignedIn

                    SettingsPageTitle {
                        title: Texts.general_title
                        subtitle: Texts.configure_core_app
                    }
                    SignedOutNotice {
                        objectName: "signedOutNotice"
                        Layout.fillWidth: true
                        message: "This content is available to authorized users only"
                    }
                    Item {
                        Layout.fillHeight: true
                    }
                }
            }
        }
        Hairline {
            vertical: true
            Layout.fillHeight: true
        }
        Rectangle {
            objectName: "settingsSidebar"
            Layout.preferredWidth: 246
            Layout.fillHeight: true
            color: Assets.colors.background

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 12
                spacing: 8
                visible: root.viewModel.state.isSignedIn

                Text {
                    objectName: "settingsTitle"
                    text: Texts.settings
                    color: Assets.colors.primaryText
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2

                    Repeater {
                        model: root.viewModel.state.sideBarRows

                        delegate: SideBarMenuItemView {
                            required property var modelData

                            objectName: "settingsRow" + modelData.tab
                            Layout.fillWidth: true
                            icon: modelData.icon
                            title: modelData.title
                            isSelected: root.viewModel.state.selectedTab === modelData.tab
                            iconForegroundColor: Assets.colors.app_text_base
                            systemIconSize: Qt.size(16, 16)
                            iconBackgroundSize: Qt.size(22, 22)
                            iconBackgroundCornerRadius: 5
                            itemCornerRadius: 5
                            onDidTap: root.viewModel.dispatchAction(SettingsViewModel.SelectTab, modelData.tab)
                        }
                    }
                }
                Item {
                    Layout.fillHeight: true
                }
            }
            SignedOutSidebar {
                objectName: "signedOutSidebar"
                anchors.fill: parent
                anchors.margins: 12 - 4
                anchors.topMargin: 12
                visible: !root.viewModel.state.isSignedIn
                termsOfServiceURL: root.viewModel.termsOfServiceURL
                privacyPolicyURL: root.viewModel.privacyPolicyURL
                onLogIn: root.viewModel.logIn()
                onCreateAccount: root.viewModel.createAccount()
            }
        }
    }
}
