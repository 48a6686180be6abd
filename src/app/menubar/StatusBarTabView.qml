pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Varnhold
import Varnhold.Resources

// The popover's strip of four tab shortcuts, laid over the foot of the connection panel.
Rectangle {
    id: root

    required property StatusBarTabs tabs
    property int hoveredTab: -1

    objectName: "statusBarTabs"
    implicitWidth: 246
    implicitHeight: 52
    color: Assets.colors.app_base_bg

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Assets.colors.separators
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 35
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            spacing: 20

            Repeater {
                model: root.tabs.items

                delegate: Item {
                    id: button

                    required property var modelData
                    readonly property bool hovered: root.hoveredTab === modelData.tab

                    objectName: "statusBarTab-" + modelData.name
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    Rectangle {
                        anchors.fill: parent
                        radius: 6
                        color: Assets.colors.mainBlue
                        opacity: button.hovered ? 0.15 : 0
                    }
                    Image {
                        anchors.centerIn: parent
                        source: button.modelData.icon
                        sourceSize.width: 18
                        sourceSize.height: 18
                    }
                    MouseArea {
                        anchors.fill: parent
                        hoverEnabled: true
                        onEntered: root.hoveredTab = button.modelData.tab
                        // the next button may have been entered before this one is left
                        onExited: {
                            if (button.hovered)
                                root.hoveredTab = -1
                        }
                        onClicked: root.tabs.handleTabSelection(button.modelData.tab)
                    }
                }
            }
        }
    }
}
