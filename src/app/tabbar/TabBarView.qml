pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// The main window's content: the status line, the selected tab's screen, and over its
// bottom-trailing corner the tab panel with, on the map, the update button above it.
Screen {
    id: root

    required property TabBarViewModel viewModel

    objectName: "tabBar"

    onAppeared: root.viewModel.handleOnAppear()

    Rectangle {
        anchors.fill: parent
        color: Assets.colors.app_base_bg
    }
    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        StatusBarView {
            Layout.fillWidth: true
            z: 1
            connectionStatus: root.viewModel.connectionStatusManager
        }
        Item {
            objectName: "tabScreens"
            Layout.fillWidth: true
            Layout.fillHeight: true

            Repeater {
                model: root.viewModel.tabs

                delegate: TabScreenSlot {
                    required property var modelData

                    objectName: "tabScreen-" + modelData.iconTitle
                    anchors.fill: parent
                    tab: modelData.tab
                    entries: root.viewModel.output.tabViews
                    visible: root.viewModel.output.selectedTab === modelData.tab
                }
            }
            ColumnLayout {
                objectName: "tabPanelColumn"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                z: 1
                spacing: 0

                // made only while offered: hidden, its image and text still loaded before the first frame
                Repeater {
                    model: root.viewModel.output.showsUpdateButton ? 1 : 0

                    delegate: UpdateButtonView {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.preferredWidth: 200
                        Layout.bottomMargin: 16
                        updateVersion: root.viewModel.output.updateVersion
                        isDisabled: root.viewModel.isUpdateButtonDisabled
                        onUpdate: root.viewModel.handleUpdateButtonTapped()
                    }
                }
                Rectangle {
                    objectName: "tabPanel"
                    implicitWidth: 246
                    implicitHeight: 52
                    color: Assets.colors.app_base_bg

                    Hairline {
                        anchors.top: parent.top
                        width: parent.width
                    }
                    Row {
                        anchors.left: parent.left
                        anchors.leftMargin: 16
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 8
                        spacing: 20

                        Repeater {
                            model: root.viewModel.tabs

                            delegate: TabBarButton {
                                required property var modelData

                                tab: modelData.tab
                                iconTitle: modelData.iconTitle
                                selected: root.viewModel.output.selectedTab === modelData.tab
                                onTabSelected: tab => root.viewModel.handleDidSelectTab(tab)
                            }
                        }
                    }
                }
            }
        }
    }
}
