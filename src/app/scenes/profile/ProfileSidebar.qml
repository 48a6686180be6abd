pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window as Display
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// The profile's sidebar: signed in, the page rows, the legal links and logout; signed out, the
// shared sign-in offer.
Rectangle {
    id: root

    required property ProfileViewModel viewModel

    signal logout()

    color: Assets.colors.background

    SignedOutSidebar {
        objectName: "profileSignedOutSidebar"
        anchors.fill: parent
        anchors.topMargin: 12
        anchors.bottomMargin: 12
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        visible: !root.viewModel.state.isLoggedIn
        termsOfServiceURL: root.viewModel.termsOfServiceURL
        privacyPolicyURL: root.viewModel.privacyPolicyURL
        onLogIn: root.viewModel.dispatchAction(ProfileViewModel.LogIn)
        onCreateAccount: root.viewModel.dispatchAction(ProfileViewModel.CreateAccount)
    }
    ColumnLayout {
        objectName: "profileSignedInSidebar"
        anchors.fill: parent
        anchors.margins: 12
        visible: root.viewModel.state.isLoggedIn
        spacing: 8

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8

            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
                text: Texts.profile
                color: Assets.colors.primaryText
                font.family: Fonts.family
                font.weight: Font.DemiBold
                font.pixelSize: 15
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Repeater {
                    model: root.viewModel.state.sidebarTabs

                    delegate: SideBarMenuItemView {
                        required property var modelData

                        objectName: "profileTab-" + modelData.tab
                        Layout.fillWidth: true
                        icon: modelData.icon
                        title: modelData.title
                        isSelected: modelData.isSelected
                        iconBackgroundColor: Assets.colors[modelData.iconBackground]
                        iconForegroundColor: Assets.colors.onAccent
                        systemIconSize: Qt.size(14, 14)
                        iconBackgroundSize: Qt.size(22, 22)
                        iconBackgroundCornerRadius: 4
                        itemCornerRadius: 5
                        onDidTap: root.viewModel.dispatchAction(ProfileViewModel.SelectTab, modelData.tab)
                    }
                }
            }
        }
        Item {
            Layout.fillHeight: true
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.bottomMargin: 52
            spacing: 16

            Item {
                Layout.fillWidth: true
                implicitHeight: links.implicitHeight

                Column {
                    id: links

                    anchors.left: parent.left
                    anchors.right: parent.right

                    ProfileLinkButton {
                        objectName: "privacyPolicyLink"
                        width: parent.width
                        icon: "person.badge.shield.checkmark"
                        title: Texts.privacy_policy
                        onAction: root.viewModel.dispatchAction(ProfileViewModel.OverViewAction,
                                                                {kind: OverView.PrivacyPolicy})
                    }
                    Hairline {
                        width: parent.width
                    }
                    ProfileLinkButton {
                        objectName: "termsOfServiceLink"
                        width: parent.width
                        icon: "doc.text"
                        title: Texts.terms_of_service
                        onAction: root.viewModel.dispatchAction(ProfileViewModel.OverViewAction,
                                                                {kind: OverView.TermsOfService})
                    }
                }
                // over the rows, so a lit row never hides the card's edge
                Rectangle {
                    anchors.fill: parent
                    radius: 8
                    color: "transparent"
                    border.width: 1 / Display.Screen.devicePixelRatio  // a hairline, also on a 1x screen
                    border.color: Assets.colors.separators
                }
            }
            LogoutButton {
                objectName: "logoutButton"
                Layout.fillWidth: true
                onAction: root.logout()
            }
        }
    }
}
