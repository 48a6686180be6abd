import QtQuick
import Varnhold
import Varnhold.Resources

// The statistics tab's sidebar: its one always-selected overview row while signed in, the
// shared sign-in sidebar while signed out.
Item {
    id: root

    required property StatisticsViewModel viewModel
    readonly property bool signedIn: root.viewModel.output.isLoggedIn

    Column {
        objectName: "statisticsSidebar"
        anchors.fill: parent
        anchors.margins: 12
        visible: root.signedIn
        spacing: 8

        Text {
            text: Texts.statistics
            color: Assets.colors.primaryText
            font.family: Fonts.family
            font.weight: Font.DemiBold
            font.pixelSize: 15
        }
        OverviewSidebarRow {
            objectName: "overviewRow"
            width: parent.width
            symbol: "slider.horizontal.3"
            title: Texts.overview
            isSelected: true
        }
    }
    // reaches 4 pt into the 12 pt inset on each side
    SignedOutSidebar {
        objectName: "signedOutSidebar"
        anchors.fill: parent
        anchors.topMargin: 12
        anchors.bottomMargin: 12
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        visible: !root.signedIn
        termsOfServiceURL: root.viewModel.termsOfServiceURL
        privacyPolicyURL: root.viewModel.privacyPolicyURL
        onLogIn: root.viewModel.logIn()
        onCreateAccount: root.viewModel.createAccount()
    }
}
