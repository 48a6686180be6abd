pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// The tray's popover: its status line, the connection panel of its own map view model, and the
// tab shortcuts laid over the panel's foot.
Screen {
    id: root

    required property PopoverViewModelProtocol viewModel
    required property ConnectionStatusManager connectionStatus
    required property StatusBarPanelWiring panel
    required property StatusBarTabs tabs
    // the view file of the connection panel over the view model's panel: a view of the map
    // screen, which the shell hands in and the tray does not name
    property url panelView

    objectName: "menuStatusBar"
    implicitWidth: 246
    implicitHeight: 721
    LayoutMirroring.enabled: Texts.mirrored
    LayoutMirroring.childrenInherit: true

    Rectangle {
        anchors.fill: parent
        color: Assets.colors.background
    }
    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        StatusLineRow {
            Layout.fillWidth: true
            line: root.connectionStatus.popoverLine
            minimumTextWidth: 180
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            // The connection panel of the popover's own map view model: the strip lies over its
            // foot, so its list ends above the strip, with a small inset under its content.
            Loader {
                id: panelSlot

                readonly property int bottomPadding: 52
                readonly property int contentBottomInset: 2

                objectName: "panelSlot"
                anchors.fill: parent
                // made with its model and paddings set at its creation, and only with a model
                Component.onCompleted: {
                    if (root.viewModel.connectionPanel !== null)
                        panelSlot.setSource(root.panelView, {
                            panel: root.viewModel.connectionPanel,
                            bottomPadding: panelSlot.bottomPadding,
                            contentBottomInset: panelSlot.contentBottomInset
                        })
                }
            }
            StatusBarTabView {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                tabs: root.tabs
            }
        }
    }
}
