pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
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

    onAppeared: root.viewModel.handleOnAppear()

    Rectangle {
        anchors.fill: parent
        color: Assets.colors.app_base_bg
    }
    BusyIndicator {
        objectName: "rootSpinner"
        anchors.centerIn: parent
        scale: 1.1
        running: opacity > 0
        opacity: root.viewModel.output.isLoading ? 1 : 0

        Behavior on opacity {
            NumberAnimation {}
        }
    }
    ToastOverlay {
        manager: SharedAlerts.toasts
    }
}
