pragma ComponentBehavior: Bound
import QtQuick
import Varnhold

// The profile's page: the refer-a-friend page while it is selected, else the overview. A page
// left behind is dropped with its state (hover, copied marks).
Item {
    id: root

    required property ProfileViewModel viewModel
    readonly property bool showsReferrals: root.viewModel.state.showsReferrals

    // an OverViewAction of the overview page as {kind, screeen}
    signal overViewAction(var action)

    // a repeater of one makes the page anew each time it comes back
    Repeater {
        model: root.showsReferrals ? 0 : 1

        delegate: OverViewView {
            width: root.width
            height: root.height
            isLoggedIn: root.viewModel.state.isLoggedIn
            isMultifactorEnabled: root.viewModel.state.isMultifactorEnabled
            hasEmailCard: root.viewModel.state.hasEmailCard
            emailCard: root.viewModel.state.emailCard
            hasUsageCard: root.viewModel.state.hasUsageCard
            usageCard: root.viewModel.state.usageCard
            controlRows: root.viewModel.state.controlRows
            onRecieveAction: action => root.overViewAction(action)
        }
    }
    Repeater {
        model: root.showsReferrals ? 1 : 0

        delegate: ProfileReferFriendView {
            width: root.width
            height: root.height
            instructionSteps: root.viewModel.state.referralSteps
            linkForShared: root.viewModel.state.referalLink
            onCopyLinkTapped: root.viewModel.dispatchAction(ProfileViewModel.TapCopyLink)
            onLearnMoreTapped: root.viewModel.dispatchAction(ProfileViewModel.TapLearnMore)
        }
    }
}
