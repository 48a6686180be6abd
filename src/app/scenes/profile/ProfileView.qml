pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import RouterModifier
import Varnhold
import Varnhold.Resources

// The profile tab: the selected page, or the views pushed on the tab's own stack, beside the
// sidebar. The contact-us row pushes the hub here, past the view model.
Screen {
    id: root

    required property ProfileViewModel viewModel
    required property IOSNavigationController navigation
    required property ContactUsHubSource contactUsHub
    readonly property int selectedTab: root.viewModel.state.selectedTab
    readonly property bool isLoggedIn: root.viewModel.state.isLoggedIn

    objectName: "profileView"
    LayoutMirroring.enabled: Texts.mirrored
    LayoutMirroring.childrenInherit: true
    RouterEnvironment.iosNavigationController: root.navigation

    onAppeared: root.viewModel.dispatchAction(ProfileViewModel.Appear)
    onSelectedTabChanged: root.navigation.popToRoot()
    // signing in or out fades the other sidebar and card in
    onIsLoggedInChanged: signInFade.restart()

    function handleOverViewAction(action: var) {
        console.info("profile overview action:", JSON.stringify(action))
        if (action.kind === OverView.ContactUS)
            root.contactUsHub.pushOnto(root.navigation)
        else
            root.viewModel.dispatchAction(ProfileViewModel.OverViewAction, action)
    }

    KeyWindowObserver {
        active: root.shown
        onWindowBecameKey: root.viewModel.dispatchAction(ProfileViewModel.RefreshData)
    }
    Rectangle {
        anchors.fill: parent
        color: Assets.colors.background
    }
    NumberAnimation {
        id: signInFade

        target: arrangement
        property: "opacity"
        from: 0
        to: 1
        duration: 300
        easing.type: Easing.InOutQuad
    }
    RowLayout {
        id: arrangement

        anchors.fill: parent
        spacing: 0

        Item {
            id: content

            objectName: "profileContent"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumWidth: Math.max(root.width - 246 - 1, 300)
            clip: true

            ProfilePageSwitch {
                objectName: "profilePage"
                anchors.fill: parent
                visible: root.navigation.isAtRoot
                viewModel: root.viewModel
                onOverViewAction: action => root.handleOverViewAction(action)
            }
            PushedViews {
                objectName: "profilePushedViews"
                anchors.fill: parent
                navigation: root.navigation
            }
        }
        Hairline {
            vertical: true
            Layout.fillHeight: true
        }
        ProfileSidebar {
            objectName: "profileSidebar"
            Layout.preferredWidth: 246
            Layout.minimumWidth: 246
            Layout.fillHeight: true
            viewModel: root.viewModel
            onLogout: {
                root.navigation.popToRoot()
                root.viewModel.dispatchAction(ProfileViewModel.TapLogout)
            }
        }
    }
}
