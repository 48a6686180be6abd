pragma ComponentBehavior: Bound
import QtQuick
import RouterModifier
import Varnhold
import Varnhold.Resources

// The window's background with a short spinner; pushes the tab bar once it is on screen.
Screen {
    id: root

    required property RootViewModel viewModel

    objectName: "rootScreen"
    // Arabic reads right to left: every screen below mirrors with the language
    LayoutMirroring.enabled: Texts.mirrored
    LayoutMirroring.childrenInherit: true

    // a turn after it is made: the main window shows the root at once, which ends the loading,
    // so its spinner and the spinner's style stay out of the first frame
    property bool spinnerDue: false

    onAppeared: root.viewModel.handleOnAppear()

    Rectangle {
        anchors.fill: parent
        color: Assets.colors.app_base_bg
    }
    Timer {
        interval: 0
        running: true
        onTriggered: root.spinnerDue = true
    }
    // made while loading and kept, as it fades out and stays hidden
    PresentedOnce {
        id: spinnerLoader

        anchors.centerIn: parent
        asynchronous: true
        presented: root.spinnerDue && root.viewModel.output.isLoading
        source: "RootSpinner.qml"
    }
    Binding {
        target: spinnerLoader.item
        property: "isLoading"
        value: root.viewModel.output.isLoading
        when: spinnerLoader.item !== null
    }
    // made at the first toast and kept
    ToastSlot {
        anchors.fill: parent
        manager: SharedAlerts.toasts
    }
}
